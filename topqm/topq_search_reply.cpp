#include "topqm/topq_search_reply.h"

#include <algorithm>

#include <string>

#include "topqm/byte_reader.h"
#include "topqm/topq_constants.h"
#include "topqm/topq_header.h"
#include "topqm/topq_item.h"
#include "topqm/topq_pppoe_settings.h"

namespace topq {
namespace {

bool isSearchAnswer(std::span<const std::uint8_t> d) {
  if (d.size() > kMaxDatagram || d.size() < kReplyFixedSize) return false;
  const auto h = readHeader(d);
  return h && h->isAnswer() && h->command == TOPQ_REPLY_SEARCH && h->length == d.size();
}

// Moves the reader over everything between the names and the items; false when it runs out.
bool skipToItems(ByteReader& in, std::uint8_t flags, bool ipv6) {
  if ((flags & TOPQ_FLAG_THIRD_TEXT) && !in.skipText()) return false;
  if (ipv6) {
    if (!in.skip(kIpv6Block)) return false;
  } else {
    if (!in.skip((flags & TOPQ_FLAG_DNS) ? 16 : 12)) return false;
    if ((flags & TOPQ_FLAG_THIRD_TEXT) && !skipPppoeSettings(in)) return false;
  }
  return !(flags & TOPQ_FLAG_EXTRA_BYTE) || in.skip(1);
}

// The first audio item of length 0 or 1 gives the flag; an empty value means no audio.
std::uint32_t audioFlag(std::span<const std::uint8_t> d, std::size_t start) {
  TopqItemWalker items(d, start);
  TopqItem item;
  while (items.next(item)) {
    if (item.type == TOPQ_ITEM_AUDIO && item.value.size() <= 1) return item.value.empty() ? 0 : item.value[0];
  }
  return 0;
}

}  // namespace

std::optional<TopqNotifyRecord> parseSearchReply(std::span<const std::uint8_t> d, const TopqPeer& from) {
  if (!isSearchAnswer(d)) return std::nullopt;
  TopqNotifyRecord r;
  if (from.ipv6) {
    r.ipv6 = from.v6;
    r.ipv6Scope = from.scope;
  } else r.ipv4 = from.v4;
  const std::uint8_t version = d[4];
  r.streamerType = d[8];
  std::copy_n(d.begin() + 9, 6, r.mac.begin());
  r.networkType = d[15] & 0x7F;
  const std::uint8_t flags = d[16];

  ByteReader in(d);
  in.skip(kReplyFixedSize);
  std::string model, server;
  if (!in.text(model)) return r;
  r.modelName = model.substr(0, TopqNotifyRecord::kModelNameMax);
  if (!in.text(server)) return r;
  r.serverName = server.substr(0, TopqNotifyRecord::kServerNameMax);
  if (!skipToItems(in, flags, from.ipv6)) return r;
  if (version >= 2) r.audio = audioFlag(d, in.position());
  return r;
}

}  // namespace topq
