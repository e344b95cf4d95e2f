#include "manager/core/struct_bytes.h"

#include <cstring>

namespace mgr {

void StructWriter::I32(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void StructWriter::Bytes(const void* data, std::size_t n) {
  auto p = static_cast<const std::uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + n);
}

// Reading past the end gives zeros; callers only read values whose size they checked.
std::int32_t StructReader::I32() {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(U8()) << (8 * i);
  return static_cast<std::int32_t>(u);
}

std::uint8_t StructReader::U8() { return pos_ < size_ ? data_[pos_++] : 0; }

void StructReader::Bytes(void* out, std::size_t n) {
  auto p = static_cast<std::uint8_t*>(out);
  for (std::size_t i = 0; i < n; ++i) p[i] = U8();
}

}  // namespace mgr
