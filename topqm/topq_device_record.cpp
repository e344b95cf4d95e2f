#include "topqm/topq_device_record.h"

#include <algorithm>

#include "topqm/byte_reader.h"
#include "topqm/topq_constants.h"
#include "topqm/topq_header.h"
#include "topqm/topq_item.h"
#include "topqm/topq_search_reply.h"

namespace topq {
namespace {

bool readCut(ByteReader& in, std::string& out) {
  if (!in.text(out)) return false;
  if (out.size() > TopqDeviceRecord::kTextMax) out.resize(TopqDeviceRecord::kTextMax);
  return true;
}

// The layout follows the flags byte: the third text and the PPPoE group with bit 0, the DNS
// server with bit 1, the extra byte with bit 4. (The original read the full layout whatever the
// flags said, so an answer without them had its items taken from the wrong bytes.)
bool readBody(ByteReader& in, std::uint8_t flags, TopqDeviceRecord& r) {
  if (!readCut(in, r.modelName) || !readCut(in, r.serverName)) return false;
  if ((flags & TOPQ_FLAG_THIRD_TEXT) && !readCut(in, r.thirdText)) return false;
  if (!in.bytes(r.ip.data(), 4) || !in.bytes(r.netmask.data(), 4) || !in.bytes(r.gateway.data(), 4)) return false;
  if ((flags & TOPQ_FLAG_DNS) && !in.bytes(r.dns.data(), 4)) return false;
  if ((flags & TOPQ_FLAG_THIRD_TEXT) && !readPppoeSettings(in, r.pppoe)) return false;
  if (flags & TOPQ_FLAG_EXTRA_BYTE) {
    std::uint8_t extra = 0;
    if (!in.u8(extra)) return false;
    r.flag4Byte = extra;
  }
  return true;
}

void readItems(std::span<const std::uint8_t> d, std::size_t start, std::uint8_t version, TopqDeviceRecord& r) {
  TopqItemWalker items(d, start);
  TopqItem item;
  while (items.next(item)) {
    std::uint16_t port = 0;
    if (item.type == TOPQ_ITEM_AUDIO) {
      r.audio = item.value.empty() ? 0 : item.value[0];
    } else if (version >= 3 && item.type >= TOPQ_ITEM_WEB_PORT && item.type <= TOPQ_ITEM_STREAM_PORT3 &&
               itemU16(item, port)) {
      if (item.type == TOPQ_ITEM_WEB_PORT) r.webPort = port;
      else r.streamPorts[item.type - TOPQ_ITEM_STREAM_PORT1] = port;
    }
  }
}

}  // namespace

int parseDeviceReply(std::span<const std::uint8_t> d, std::array<std::uint8_t, 4> sender, TopqDeviceRecord& out) {
  const auto h = readHeader(d);
  if (!h || !h->isAnswer()) return kBadTag;
  if (h->command != TOPQ_REPLY_SEARCH) return kNotDeviceAnswer;
  if (h->length != d.size() || d.size() > kMaxDatagram) return kBadLength;
  if (d.size() < kReplyFixedSize) return kNotDeviceAnswer;
  out = TopqDeviceRecord{};
  out.sender = sender;
  out.streamerType = d[8];
  std::copy_n(d.begin() + 9, 6, out.mac.begin());
  out.networkType = d[15];
  ByteReader in(d);
  in.skip(kReplyFixedSize);
  if (readBody(in, d[16], out)) readItems(d, in.position(), h->version, out);
  return kDeviceParsed;
}

}  // namespace topq
