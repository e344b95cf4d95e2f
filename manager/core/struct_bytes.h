#pragma once
// Little-endian packing of the fixed-size profile-struct values, field by field.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mgr {

class StructWriter {
 public:
  void I32(std::int32_t v);
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void Bytes(const void* data, std::size_t n);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class StructReader {
 public:
  StructReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::int32_t I32();
  std::uint8_t U8();
  void Bytes(void* out, std::size_t n);

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace mgr
