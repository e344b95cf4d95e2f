#include "credential/hex_text.h"

namespace credential {
namespace {

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void bytesToHex(const std::uint8_t* bytes, std::size_t length, char* out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < length; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
}

int hexToBytes(const char* text, std::size_t textLength, std::uint8_t* out, std::size_t outCapacity) {
  if (text == nullptr || out == nullptr || textLength % 2 != 0) return -1;
  const std::size_t count = textLength / 2;
  if (count > outCapacity || count > 0x7FFFFFFF) return -1;
  // Validate everything first so a bad text leaves out untouched.
  for (std::size_t i = 0; i < textLength; ++i) {
    if (digitValue(text[i]) < 0) return -1;
  }
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = static_cast<std::uint8_t>(digitValue(text[2 * i]) << 4 | digitValue(text[2 * i + 1]));
  }
  return static_cast<int>(count);
}

}  // namespace credential
