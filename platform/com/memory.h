// Task memory (blocks that cross interface boundaries) and length-prefixed wide strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "com/hresult.h"

namespace com {

void* CoTaskMemAlloc(std::size_t size);
void* CoTaskMemRealloc(void* p, std::size_t size);
void CoTaskMemFree(void* p);

using OLECHAR = char16_t;
using BSTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

BSTR SysAllocString(LPCOLESTR s);
BSTR SysAllocStringLen(LPCOLESTR s, unsigned length);
void SysFreeString(BSTR s);
unsigned SysStringLen(BSTR s);

// UTF-8 <-> UTF-16. Bytes that are not valid UTF-8 become U+DC80..U+DCFF and come back as the
// same bytes, so names from devices in legacy code pages survive a round trip unchanged.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
BSTR allocBstr(std::string_view utf8);
std::string bstrToUtf8(BSTR s);

// Holds one BSTR and frees it.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::string_view utf8) : s_(allocBstr(utf8)) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(s_); }
  BSTR get() const { return s_; }
  BSTR* put() {
    SysFreeString(s_);
    s_ = nullptr;
    return &s_;
  }
  std::string utf8() const { return bstrToUtf8(s_); }

 private:
  BSTR s_ = nullptr;
};

}  // namespace com
