#include "topqm/testing/reply_builder.h"

#include "bytes/little_endian.h"
#include "topqm/byte_writer.h"

namespace topq::testing {
namespace {

// The head (its length field written last) and the fixed fields: all before the items.
void writeBeforeItems(ByteWriter& w, const ReplyBuilder& b, bool fromIpv6) {
  w.bytes("TOPQ", 4);
  w.u8(b.version);
  w.u16le(0);
  w.u8(b.kind);
  w.u8(b.streamerType);
  w.bytes(b.mac.data(), 6);
  w.u8(b.networkType);
  w.u8(b.flags);
  w.text(b.model);
  w.text(b.server);
  if (b.flags & 0x01) w.text(b.third);
  if (fromIpv6) {
    const std::array<std::uint8_t, 76> block{};
    w.bytes(block.data(), block.size());
  } else {
    w.bytes(b.ip.data(), 4);
    w.bytes(b.netmask.data(), 4);
    w.bytes(b.gateway.data(), 4);
    if (b.flags & 0x02) w.bytes(b.dns.data(), 4);
    if (b.flags & 0x01) writePppoeSettings(w, b.pppoe);
  }
  if (b.flags & 0x10) w.u8(b.extraByte);
}

}  // namespace

std::size_t ReplyBuilder::itemsOffset(bool fromIpv6) const {
  ByteWriter w;
  writeBeforeItems(w, *this, fromIpv6);
  return w.take().size();
}

std::vector<std::uint8_t> ReplyBuilder::build(bool fromIpv6) const {
  ByteWriter w;
  writeBeforeItems(w, *this, fromIpv6);
  for (const auto& item : items) {
    w.u8(item.type);
    w.u8(static_cast<std::uint8_t>(item.value.size()));
    w.bytes(item.value.data(), item.value.size());
  }
  auto out = w.take();
  const std::uint16_t n = lengthField.value_or(static_cast<std::uint16_t>(out.size()));
  bytes::store16(out.data() + 5, n);
  return out;
}

}  // namespace topq::testing
