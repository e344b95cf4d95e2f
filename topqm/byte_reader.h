#pragma once
// Bounded little-endian reader: every read is checked against the bytes received.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace topq {

class ByteReader {
public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ >= bytes_.size(); }

  bool skip(std::size_t n) {
    if (n > remaining()) return false;
    pos_ += n;
    return true;
  }
  bool u8(std::uint8_t &out) {
    if (remaining() < 1) return false;
    out = bytes_[pos_++];
    return true;
  }
  bool u16le(std::uint16_t &out) {
    if (remaining() < 2) return false;
    out = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool u32le(std::uint32_t &out) {
    if (remaining() < 4) return false;
    out = static_cast<std::uint32_t>(bytes_[pos_]) | (static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8) |
          (static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24);
    pos_ += 4;
    return true;
  }
  bool bytes(void *out, std::size_t n) {
    if (n > remaining()) return false;
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  // A length-prefixed text. Fails (position unchanged) when it runs past the data.
  bool text(std::string &out) {
    if (remaining() < 1) return false;
    const std::size_t n = bytes_[pos_];
    if (n > remaining() - 1) return false;
    out.assign(reinterpret_cast<const char *>(bytes_.data() + pos_ + 1), n);
    pos_ += 1 + n;
    return true;
  }
  // Skips a length-prefixed text.
  bool skipText() {
    if (remaining() < 1) return false;
    const std::size_t n = bytes_[pos_];
    if (n > remaining() - 1) return false;
    pos_ += 1 + n;
    return true;
  }

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace topq
