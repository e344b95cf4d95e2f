// Texts from outside: class ids read from the registry, strings coerced by dispatch calls,
// names in any byte sequence.
#include <cstddef>
#include <cstdint>
#include <string>

#include "com/guid.h"
#include "com/memory.h"
#include "com/variant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  (void)com::parseGuid(text);
  std::u16string wide = com::toUtf16(text);
  if (com::toUtf8(wide) != text) __builtin_trap();  // every byte sequence survives the round trip
  com::Variant in{std::string_view(text)};
  for (com::VARTYPE vt : {com::VT_I2, com::VT_I4, com::VT_BOOL, com::VT_COLOR, com::VT_INT_PTR, com::VT_BSTR}) {
    com::Variant out;
    (void)com::VariantChangeType(&out, &in, 0, vt);
  }
  return 0;
}
