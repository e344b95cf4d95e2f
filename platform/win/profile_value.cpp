#include "win/profile_value.h"

#include "win/profile_text.h"

namespace win {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void Fill(std::string_view text, void* out, std::size_t size) {
  auto* p = static_cast<std::uint8_t*>(out);
  for (std::size_t i = 0; i < size; ++i) {
    p[i] = static_cast<std::uint8_t>(HexDigit(text[2 * i]) << 4 | HexDigit(text[2 * i + 1]));
  }
}

}  // namespace

int ParseProfileInt(std::string_view value, int def) {
  std::string_view s = TrimProfileBlanks(value);
  if (s.empty()) return def;
  std::size_t i = 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') {
    negative = s[i] == '-';
    ++i;
  }
  std::uint32_t base = 10;
  if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  std::uint32_t v = 0;
  for (; i < s.size(); ++i) {
    const int d = HexDigit(s[i]);
    if (d < 0 || static_cast<std::uint32_t>(d) >= base) break;
    v = v * base + static_cast<std::uint32_t>(d);
  }
  if (negative) v = 0u - v;
  return static_cast<int>(v);
}

std::string_view StripProfileQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string EncodeProfileStruct(const void* data, std::size_t size) {
  static const char kHex[] = "0123456789ABCDEF";
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::string out;
  out.reserve(size * 2 + 2);
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) {
    out += kHex[p[i] >> 4];
    out += kHex[p[i] & 0x0F];
    sum = static_cast<std::uint8_t>(sum + p[i]);
  }
  out += kHex[sum >> 4];
  out += kHex[sum & 0x0F];
  return out;
}

std::optional<std::vector<std::uint8_t>> DecodeProfileStruct(std::string_view text) {
  if (text.size() < 2 || text.size() % 2 != 0) return std::nullopt;
  const std::size_t n = text.size() / 2 - 1;
  std::vector<std::uint8_t> bytes(n);
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    const int hi = HexDigit(text[2 * i]);
    const int lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    const auto b = static_cast<std::uint8_t>(hi << 4 | lo);
    if (i == n) {
      if (b != sum) return std::nullopt;
    } else {
      bytes[i] = b;
      sum = static_cast<std::uint8_t>(sum + b);
    }
  }
  return bytes;
}

bool DecodeProfileStruct(std::string_view text, void* out, std::size_t size) {
  if (text.size() != size * 2 + 2) return false;
  // Checked in full before the first byte is stored, so a bad value leaves out untouched.
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i <= size; ++i) {
    const int hi = HexDigit(text[2 * i]);
    const int lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    const auto b = static_cast<std::uint8_t>(hi << 4 | lo);
    if (i == size) {
      if (b != sum) return false;
      Fill(text, out, size);
      return true;
    }
    sum = static_cast<std::uint8_t>(sum + b);
  }
  return false;
}

}  // namespace win
