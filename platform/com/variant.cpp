#include "com/variant.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace com {

void VariantInit(VARIANT* v) {
  v->vt = VT_EMPTY;
  v->intPtrVal = 0;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_POINTER;
  if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dst, const VARIANT* src) {
  if (!dst || !src) return E_POINTER;
  VARIANT copy = *src;
  if (src->vt == VT_BSTR && src->bstrVal) {
    copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  }
  (void)VariantClear(dst);  // not null: checked above
  *dst = copy;
  return S_OK;
}

namespace {

// Every value below is carried as a 64-bit integer while converting.
enum class Kind { Empty, Number, Bool, Text, Bad };

struct Value {
  Kind kind = Kind::Bad;
  std::int64_t number = 0;
  std::string text;
};

Value read(const VARIANT& v) {
  Value out;
  switch (v.vt) {
    case VT_EMPTY: out.kind = Kind::Empty; break;
    case VT_I2: out.kind = Kind::Number, out.number = v.iVal; break;
    case VT_I4: out.kind = Kind::Number, out.number = v.lVal; break;
    case VT_UI4: out.kind = Kind::Number, out.number = v.ulVal; break;
    case VT_INT_PTR: out.kind = Kind::Number, out.number = v.intPtrVal; break;
    case VT_BOOL: out.kind = Kind::Bool, out.number = v.boolVal ? -1 : 0; break;
    case VT_BSTR: out.kind = Kind::Text, out.text = bstrToUtf8(v.bstrVal); break;
    case VT_BYREF | VT_I2:
      if (v.piVal) out.kind = Kind::Number, out.number = *v.piVal;
      break;
    case VT_BYREF | VT_I4:
      if (v.plVal) out.kind = Kind::Number, out.number = *v.plVal;
      break;
    default: break;
  }
  return out;
}

bool equalsNoCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && !b[i];
}

HRESULT parseNumber(const std::string& s, std::int64_t* out) {
  std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  if (b == std::string::npos) return DISP_E_TYPEMISMATCH;
  std::string t = s.substr(b, e - b + 1);
  if (equalsNoCase(t, "true")) return *out = -1, S_OK;
  if (equalsNoCase(t, "false")) return *out = 0, S_OK;
  int base = 10;
  std::size_t start = 0;
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) base = 16, start = 2;  // Basic-style hex
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(t.c_str() + start, &end, base);
  if (end == t.c_str() + start || *end) return DISP_E_TYPEMISMATCH;
  if (errno == ERANGE) return DISP_E_OVERFLOW;
  *out = v;
  return S_OK;
}

HRESULT fits(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v < lo || v > hi ? DISP_E_OVERFLOW : S_OK; }

}  // namespace

HRESULT VariantChangeType(VARIANT* dst, const VARIANT* src, std::uint16_t, VARTYPE vt) {
  if (!dst || !src) return E_POINTER;
  Value in = read(*src);
  if (in.kind == Kind::Bad) return DISP_E_BADVARTYPE;
  VARIANT out;
  out.vt = vt;
  if (vt == VT_EMPTY) {
    if (in.kind != Kind::Empty) return DISP_E_TYPEMISMATCH;
  } else if (vt == VT_BSTR) {
    std::string text = in.kind == Kind::Text     ? in.text
                       : in.kind == Kind::Bool   ? (in.number ? "True" : "False")
                       : in.kind == Kind::Number ? std::to_string(in.number)
                                                 : std::string();
    out.bstrVal = allocBstr(text);
    if (!out.bstrVal) return E_OUTOFMEMORY;
  } else {
    std::int64_t n = in.number;
    if (in.kind == Kind::Text) {
      HRESULT h = parseNumber(in.text, &n);
      if (FAILED(h)) return h;
    }
    HRESULT h = S_OK;
    switch (vt) {
      case VT_BOOL: out.boolVal = n ? VARIANT_TRUE : VARIANT_FALSE; break;
      case VT_I2:
        h = fits(n, INT16_MIN, INT16_MAX);
        out.iVal = std::int16_t(n);
        break;
      case VT_I4:
        h = fits(n, INT32_MIN, INT32_MAX);
        out.lVal = std::int32_t(n);
        break;
      case VT_UI4:
        // A negative 32-bit value stands for the same bits (colours pass through I4 often).
        h = fits(n, INT32_MIN, UINT32_MAX);
        out.ulVal = std::uint32_t(n);
        break;
      case VT_INT_PTR: out.intPtrVal = std::intptr_t(n); break;
      default: return DISP_E_BADVARTYPE;
    }
    if (FAILED(h)) return h;
  }
  (void)VariantClear(dst);  // not null: checked above
  *dst = out;
  return S_OK;
}

}  // namespace com
