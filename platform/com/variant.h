// A small VARIANT: empty, 16- and 32-bit integers, BOOL, string, colour, pointer-sized handle and
// integers by reference, with the coercions dispatch calls need.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "com/hresult.h"
#include "com/memory.h"

namespace com {

using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_UI4 = 19;      // also OLE_COLOR, a colour reference 0x00BBGGRR
inline constexpr VARTYPE VT_INT_PTR = 37;  // window handles and other pointer-sized values
inline constexpr VARTYPE VT_BYREF = 0x4000;
inline constexpr VARTYPE VT_COLOR = VT_UI4;

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    std::int16_t iVal;
    std::int32_t lVal;
    VARIANT_BOOL boolVal;
    std::uint32_t ulVal;
    std::intptr_t intPtrVal;
    BSTR bstrVal;
    std::int16_t* piVal;
    std::int32_t* plVal;
  };
  VARIANT() : intPtrVal(0) {}
};

void VariantInit(VARIANT* v);
[[nodiscard]] HRESULT VariantClear(VARIANT* v);  // frees an owned string
[[nodiscard]] HRESULT VariantCopy(VARIANT* dst, const VARIANT* src);
// Converts src to vt into dst (dst may be src). By-reference sources are read through.
// DISP_E_TYPEMISMATCH when the value has no meaning as vt, DISP_E_OVERFLOW when it does not fit.
[[nodiscard]] HRESULT VariantChangeType(VARIANT* dst, const VARIANT* src, std::uint16_t flags, VARTYPE vt);

class Variant;

// Owns one VARIANT (the same layout, so arrays of them can be passed as DISPPARAMS).
class Variant : public VARIANT {
 public:
  Variant() = default;
  explicit Variant(std::int16_t v) { vt = VT_I2, iVal = v; }
  explicit Variant(std::int32_t v) { vt = VT_I4, lVal = v; }
  explicit Variant(bool v) { vt = VT_BOOL, boolVal = v ? VARIANT_TRUE : VARIANT_FALSE; }
  explicit Variant(std::string_view utf8) { vt = VT_BSTR, bstrVal = allocBstr(utf8); }
  // Without this a string literal would pick the bool constructor.
  explicit Variant(const char* utf8) : Variant(std::string_view(utf8 ? utf8 : "")) {}
  explicit Variant(const std::string& utf8) : Variant(std::string_view(utf8)) {}
  static Variant colour(std::uint32_t bgr) {
    Variant v;
    v.vt = VT_COLOR, v.ulVal = bgr;
    return v;
  }
  static Variant handle(std::intptr_t h) {
    Variant v;
    v.vt = VT_INT_PTR, v.intPtrVal = h;
    return v;
  }
  static Variant byRef(std::int32_t* p) {
    Variant v;
    v.vt = VT_BYREF | VT_I4, v.plVal = p;
    return v;
  }
  static Variant byRef(std::int16_t* p) {
    Variant v;
    v.vt = VT_BYREF | VT_I2, v.piVal = p;
    return v;
  }
  // A text that cannot be copied for want of memory fails as any C++ copy does.
  Variant(const Variant& o) {
    if (FAILED(VariantCopy(this, &o))) throw std::bad_alloc();
  }
  Variant& operator=(const Variant& o) {
    if (this != &o && FAILED(VariantCopy(this, &o))) throw std::bad_alloc();
    return *this;
  }
  ~Variant() { (void)VariantClear(this); }  // fails only for a null pointer
};

}  // namespace com
static_assert(sizeof(com::Variant) == sizeof(com::VARIANT));
