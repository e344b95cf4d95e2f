#pragma once
// Bounded little-endian reader of TOPQ datagrams: the suite's bytes::Reader with the protocol's
// length-prefixed texts on top. Every read is checked against the bytes received.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "bytes/little_endian.h"

namespace topq {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : in_(bytes.data(), bytes.size()) {}

  std::size_t position() const { return in_.offset(); }
  std::size_t remaining() const { return in_.remaining(); }
  bool atEnd() const { return in_.remaining() == 0; }

  bool skip(std::size_t n) { return in_.has(n) && in_.skip(n); }
  bool u8(std::uint8_t& out) {
    return read(1, [&] { out = in_.u8(); });
  }
  bool u16le(std::uint16_t& out) {
    return read(2, [&] { out = in_.u16(); });
  }
  bool u32le(std::uint32_t& out) {
    return read(4, [&] { out = in_.u32(); });
  }
  bool bytes(void* out, std::size_t n) { return in_.has(n) && in_.copy(out, n); }
  // A length-prefixed text. Fails (position unchanged) when it runs past the data.
  bool text(std::string& out) {
    if (!in_.has(1)) return false;
    const std::size_t n = in_.here()[0];
    if (!in_.has(1 + n)) return false;
    out.assign(reinterpret_cast<const char*>(in_.here() + 1), n);
    in_.skip(1 + n);
    return true;
  }
  // Skips a length-prefixed text.
  bool skipText() {
    if (!in_.has(1)) return false;
    const std::size_t n = in_.here()[0];
    return in_.has(1 + n) && in_.skip(1 + n);
  }

 private:
  // A read that does not fit fails and leaves the position where it was.
  template <typename Read>
  bool read(std::size_t n, Read r) {
    if (!in_.has(n)) return false;
    r();
    return true;
  }
  ::bytes::Reader in_;
};

}  // namespace topq
