#pragma once
// Little-endian appender for building datagrams field by field.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "bytes/little_endian.h"

namespace topq {

class ByteWriter {
 public:
  void u8(std::uint8_t v) { out_.push_back(v); }
  void u16le(std::uint16_t v) { ::bytes::append16(out_, v); }
  void u32le(std::uint32_t v) { ::bytes::append32(out_, v); }
  void bytes(const void* p, std::size_t n) { ::bytes::appendBytes(out_, p, n); }
  // Length-prefixed text; callers keep texts within 255 bytes.
  void text(std::string_view s) {
    const std::size_t n = s.size() > 255 ? 255 : s.size();
    u8(static_cast<std::uint8_t>(n));
    bytes(s.data(), n);
  }
  // Writes the 16-bit length field of the header at offset 5.
  void patchLength() { ::bytes::store16(out_.data() + 5, static_cast<std::uint16_t>(out_.size())); }
  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

}  // namespace topq
