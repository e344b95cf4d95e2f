#pragma once
// Little-endian bytes, the one way the suite reads and writes its wire and file formats (never a
// cast of a packed struct). Header-only and free of any other module, so the device side links
// it too.
//
// - load16/load32/store16/store32 ...: fixed layouts whose size the caller has checked.
// - Reader: walks untrusted bytes; every read past the end fails, gives 0 and the failure sticks.
// - Writer: fills a buffer of known room; a write past the end writes nothing and sticks.
// - append16/append32/append64: grow a vector.
// - FourCC: four ASCII bytes in reading order as their little-endian value ("RIFF" 0x46464952).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bytes {

constexpr std::uint16_t load16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
constexpr std::uint32_t load32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
constexpr std::uint64_t load64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(load32(p)) | static_cast<std::uint64_t>(load32(p + 4)) << 32;
}
constexpr void store16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
constexpr void store32(std::uint8_t* p, std::uint32_t v) {
  store16(p, static_cast<std::uint16_t>(v));
  store16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
constexpr void store64(std::uint8_t* p, std::uint64_t v) {
  store32(p, static_cast<std::uint32_t>(v));
  store32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

using FourCC = std::uint32_t;

constexpr FourCC fourcc(const char (&text)[5]) {
  return static_cast<FourCC>(static_cast<unsigned char>(text[0])) |
         static_cast<FourCC>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<FourCC>(static_cast<unsigned char>(text[2])) << 16 |
         static_cast<FourCC>(static_cast<unsigned char>(text[3])) << 24;
}

// The four characters of a tag written as they read ("movi").
inline void storeTag(std::uint8_t* p, const char* tag) { std::memcpy(p, tag, 4); }
inline bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

inline void append8(std::vector<std::uint8_t>& out, std::uint8_t v) { out.push_back(v); }
inline void append16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  append16(out, static_cast<std::uint16_t>(v));
  append16(out, static_cast<std::uint16_t>(v >> 16));
}
inline void append64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  append32(out, static_cast<std::uint32_t>(v));
  append32(out, static_cast<std::uint32_t>(v >> 32));
}
inline void appendBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), p, p + n);
}

// Sequential, bounds-checked reading of bytes from outside.
class Reader {
 public:
  constexpr Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(data ? size : 0) {}
  explicit Reader(const std::vector<std::uint8_t>& v) : Reader(v.data(), v.size()) {}

  // False once any read or seek went past the end.
  constexpr bool ok() const { return ok_; }
  constexpr std::size_t offset() const { return at_; }
  constexpr std::size_t size() const { return size_; }
  constexpr std::size_t remaining() const { return size_ - at_; }
  // True when n more bytes can be read.
  constexpr bool has(std::size_t n) const { return ok_ && n <= size_ - at_; }
  // The next byte to read (valid for remaining() bytes).
  constexpr const std::uint8_t* here() const { return data_ + at_; }

  constexpr std::uint8_t u8() { return take(1) ? data_[at_ - 1] : 0; }
  constexpr std::uint16_t u16() { return take(2) ? load16(data_ + at_ - 2) : 0; }
  constexpr std::uint32_t u32() { return take(4) ? load32(data_ + at_ - 4) : 0; }
  constexpr std::uint64_t u64() { return take(8) ? load64(data_ + at_ - 8) : 0; }
  constexpr std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
  constexpr std::int32_t s32() { return static_cast<std::int32_t>(u32()); }
  // n bytes into out (nothing on failure).
  bool copy(void* out, std::size_t n) {
    if (!take(n)) return false;
    if (n) std::memcpy(out, data_ + at_ - n, n);
    return true;
  }
  constexpr bool skip(std::size_t n) { return take(n); }
  // Moves to an absolute offset (at most the size).
  constexpr bool seek(std::size_t offset) {
    if (!ok_ || offset > size_) return ok_ = false;
    at_ = offset;
    return true;
  }

 private:
  constexpr bool take(std::size_t n) {
    if (!has(n)) return ok_ = false;
    at_ += n;
    return true;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// Sequential, bounds-checked writing into a buffer of known room.
class Writer {
 public:
  constexpr Writer(std::uint8_t* data, std::size_t size) : data_(data), size_(data ? size : 0) {}

  constexpr bool ok() const { return ok_; }
  constexpr std::size_t offset() const { return at_; }
  constexpr std::size_t remaining() const { return size_ - at_; }

  constexpr bool u8(std::uint8_t v) {
    if (!take(1)) return false;
    data_[at_ - 1] = v;
    return true;
  }
  constexpr bool u16(std::uint16_t v) {
    if (!take(2)) return false;
    store16(data_ + at_ - 2, v);
    return true;
  }
  constexpr bool u32(std::uint32_t v) {
    if (!take(4)) return false;
    store32(data_ + at_ - 4, v);
    return true;
  }
  constexpr bool u64(std::uint64_t v) {
    if (!take(8)) return false;
    store64(data_ + at_ - 8, v);
    return true;
  }
  bool copy(const void* in, std::size_t n) {
    if (!take(n)) return false;
    if (n) std::memcpy(data_ + at_ - n, in, n);
    return true;
  }
  bool zeros(std::size_t n) {
    if (!take(n)) return false;
    if (n) std::memset(data_ + at_ - n, 0, n);
    return true;
  }
  constexpr bool seek(std::size_t offset) {
    if (!ok_ || offset > size_) return ok_ = false;
    at_ = offset;
    return true;
  }

 private:
  constexpr bool take(std::size_t n) {
    if (!ok_ || n > size_ - at_) return ok_ = false;
    at_ += n;
    return true;
  }
  std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace bytes
