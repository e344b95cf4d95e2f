#include "com/memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace com {

void* CoTaskMemAlloc(std::size_t size) { return std::malloc(size ? size : 1); }
void* CoTaskMemRealloc(void* p, std::size_t size) { return std::realloc(p, size ? size : 1); }
void CoTaskMemFree(void* p) { std::free(p); }

// Layout: 4-byte length in bytes, the characters, a terminating zero; the BSTR points past the length.
BSTR SysAllocStringLen(LPCOLESTR s, unsigned length) {
  if (length > (1u << 28)) return nullptr;
  auto* block = static_cast<std::uint8_t*>(std::malloc(4 + (std::size_t{length} + 1) * sizeof(OLECHAR)));
  if (!block) return nullptr;
  std::uint32_t bytes = length * sizeof(OLECHAR);
  std::memcpy(block, &bytes, 4);
  auto* chars = reinterpret_cast<OLECHAR*>(block + 4);
  if (s) std::memcpy(chars, s, bytes);
  else std::memset(chars, 0, bytes);
  chars[length] = 0;
  return chars;
}

BSTR SysAllocString(LPCOLESTR s) {
  if (!s) return nullptr;
  unsigned n = 0;
  while (s[n]) ++n;
  return SysAllocStringLen(s, n);
}

void SysFreeString(BSTR s) {
  if (s) std::free(reinterpret_cast<std::uint8_t*>(s) - 4);
}

unsigned SysStringLen(BSTR s) {
  if (!s) return 0;
  std::uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<std::uint8_t*>(s) - 4, 4);
  return bytes / sizeof(OLECHAR);
}

namespace {
// Length of a valid UTF-8 sequence at p (1..4), or 0 when the bytes are not one.
std::size_t validSequence(const unsigned char* p, std::size_t left, char32_t* cp) {
  unsigned char c = p[0];
  if (c < 0x80) {
    *cp = c;
    return 1;
  }
  std::size_t n;
  char32_t v;
  if ((c & 0xE0) == 0xC0) n = 2, v = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 3, v = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 4, v = c & 0x07;
  else return 0;
  if (left < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    v = (v << 6) | (p[i] & 0x3F);
  }
  static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < minimum[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return n;
}

void appendUtf8(std::string& out, char32_t v) {
  if (v < 0x80) {
    out += char(v);
  } else if (v < 0x800) {
    out += char(0xC0 | (v >> 6));
    out += char(0x80 | (v & 0x3F));
  } else if (v < 0x10000) {
    out += char(0xE0 | (v >> 12));
    out += char(0x80 | ((v >> 6) & 0x3F));
    out += char(0x80 | (v & 0x3F));
  } else {
    out += char(0xF0 | (v >> 18));
    out += char(0x80 | ((v >> 12) & 0x3F));
    out += char(0x80 | ((v >> 6) & 0x3F));
    out += char(0x80 | (v & 0x3F));
  }
}
}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  std::size_t left = utf8.size();
  while (left) {
    char32_t v;
    std::size_t n = validSequence(p, left, &v);
    if (n == 0) {
      out += char16_t(0xDC00 + *p);  // an invalid byte, kept as a lone low surrogate
      n = 1;
    } else if (v >= 0x10000) {
      v -= 0x10000;
      out += char16_t(0xD800 + (v >> 10));
      out += char16_t(0xDC00 + (v & 0x3FF));
    } else {
      out += char16_t(v);
    }
    p += n;
    left -= n;
  }
  return out;
}

std::string toUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      out += char(c - 0xDC00);  // an escaped byte
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      appendUtf8(out, 0xFFFD);
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

BSTR allocBstr(std::string_view utf8) {
  std::u16string w = toUtf16(utf8);
  return SysAllocStringLen(w.data(), static_cast<unsigned>(w.size()));
}

std::string bstrToUtf8(BSTR s) { return s ? toUtf8(std::u16string_view(s, SysStringLen(s))) : std::string(); }

}  // namespace com
