#include "topqm/topq_set_network_request.h"

#include <algorithm>

#include "topqm/byte_writer.h"
#include "topqm/topq_constants.h"
#include "topqm/topq_header.h"

namespace topq {

std::optional<std::vector<std::uint8_t>> buildSetNetworkRequest(const TopqSetNetworkParams& p) {
  if (p.networkType < TOPQ_NET_DHCP || p.networkType > TOPQ_NET_PPPOE) return std::nullopt;
  ByteWriter w;
  writeRequestHeader(w, TOPQ_CMD_SET_NETWORK);
  w.u8(p.streamerType);
  w.bytes(p.mac.data(), p.mac.size());
  w.u8(static_cast<std::uint8_t>(p.networkType));
  std::array<std::uint8_t, kUserNameField> user{};
  std::copy_n(p.userName.begin(), std::min(p.userName.size(), user.size()), user.begin());
  w.bytes(user.data(), user.size());
  w.bytes(p.credential.data(), p.credential.size());
  if (p.networkType == TOPQ_NET_STATIC) {
    for (const auto* a : {&p.ip, &p.netmask, &p.gateway, &p.dns}) w.bytes(a->data(), 4);
  } else if (p.networkType == TOPQ_NET_PPPOE) {
    writePppoeSettings(w, p.pppoe);
  }
  w.patchLength();
  return w.take();
}

}  // namespace topq
