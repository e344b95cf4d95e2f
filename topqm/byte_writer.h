#pragma once
// Little-endian appender for building datagrams field by field.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace topq {

class ByteWriter {
public:
  void u8(std::uint8_t v) { out_.push_back(v); }
  void u16le(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void u32le(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void bytes(const void *p, std::size_t n) {
    const auto *b = static_cast<const std::uint8_t *>(p);
    out_.insert(out_.end(), b, b + n);
  }
  // Length-prefixed text; callers keep texts within 255 bytes.
  void text(std::string_view s) {
    const std::size_t n = s.size() > 255 ? 255 : s.size();
    u8(static_cast<std::uint8_t>(n));
    bytes(s.data(), n);
  }
  // Writes the 16-bit length field of the header at offset 5.
  void patchLength() {
    const auto n = static_cast<std::uint16_t>(out_.size());
    out_[5] = static_cast<std::uint8_t>(n);
    out_[6] = static_cast<std::uint8_t>(n >> 8);
  }
  std::vector<std::uint8_t> take() { return std::move(out_); }

private:
  std::vector<std::uint8_t> out_;
};

}  // namespace topq
