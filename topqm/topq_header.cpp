#include "topqm/topq_header.h"

#include "topqm/byte_reader.h"
#include "topqm/topq_constants.h"

namespace topq {

void writeRequestHeader(ByteWriter& out, std::uint8_t command) {
  out.bytes("ADCT", 4);
  out.u8(kRequestVersion);
  out.u16le(0);
  out.u8(command);
}

std::optional<TopqHeader> readHeader(std::span<const std::uint8_t> datagram) {
  ByteReader in(datagram);
  TopqHeader h;
  if (!in.bytes(h.tag.data(), 4) || !in.u8(h.version) || !in.u16le(h.length) || !in.u8(h.command)) return std::nullopt;
  return h;
}

}  // namespace topq
