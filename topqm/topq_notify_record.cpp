#include "topqm/topq_notify_record.h"

#include <algorithm>
#include <cstring>

namespace topq {
namespace {

constexpr std::size_t kOffIpv4 = 0, kOffType = 4, kOffMac = 5, kOffNet = 11, kOffAudio = 12, kOffServer = 16,
                      kOffModel = 144, kOffIpv6 = 176, kOffScope = 192;
constexpr std::size_t kServerField = 128, kModelField = 32;

void putName(TopqNotifyRecord::Bytes& out, std::size_t off, const std::string& s, std::size_t max) {
  const std::size_t n = std::min(s.size(), max);
  std::memcpy(out.data() + off, s.data(), n);  // the rest of the field stays zero
}

std::string getName(std::span<const std::uint8_t, kNotifyRecordSize> in, std::size_t off, std::size_t field) {
  const char* p = reinterpret_cast<const char*>(in.data() + off);
  return std::string(p, strnlen(p, field - 1));
}

}  // namespace

TopqNotifyRecord::Bytes TopqNotifyRecord::encode() const {
  Bytes out{};
  std::copy(ipv4.begin(), ipv4.end(), out.begin() + kOffIpv4);
  out[kOffType] = streamerType;
  std::copy(mac.begin(), mac.end(), out.begin() + kOffMac);
  out[kOffNet] = networkType;
  for (int i = 0; i < 4; ++i) out[kOffAudio + i] = static_cast<std::uint8_t>(audio >> (8 * i));
  putName(out, kOffServer, serverName, kServerNameMax);
  putName(out, kOffModel, modelName, kModelNameMax);
  std::copy(ipv6.begin(), ipv6.end(), out.begin() + kOffIpv6);
  for (int i = 0; i < 4; ++i) out[kOffScope + i] = static_cast<std::uint8_t>(ipv6Scope >> (8 * i));
  return out;
}

TopqNotifyRecord TopqNotifyRecord::decode(std::span<const std::uint8_t, kNotifyRecordSize> in) {
  TopqNotifyRecord r;
  std::copy_n(in.begin() + kOffIpv4, 4, r.ipv4.begin());
  r.streamerType = in[kOffType];
  std::copy_n(in.begin() + kOffMac, 6, r.mac.begin());
  r.networkType = in[kOffNet];
  for (int i = 0; i < 4; ++i) r.audio |= static_cast<std::uint32_t>(in[kOffAudio + i]) << (8 * i);
  r.serverName = getName(in, kOffServer, kServerField);
  r.modelName = getName(in, kOffModel, kModelField);
  std::copy_n(in.begin() + kOffIpv6, 16, r.ipv6.begin());
  for (int i = 0; i < 4; ++i) r.ipv6Scope |= static_cast<std::uint32_t>(in[kOffScope + i]) << (8 * i);
  return r;
}

}  // namespace topq
