// The whole-text check and the character-by-character checker must agree on any input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "device/lib/jsonchk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int whole = JSONCHK_CheckLen(reinterpret_cast<const char*>(data), size, 16);
  JSONCHK* jc = JSONCHK_New(16);
  bool accepted = true;
  for (size_t i = 0; i < size && accepted; ++i) accepted = JSONCHK_Char(jc, data[i]) != 0;
  bool complete = accepted && JSONCHK_Done(jc);
  if ((whole == 0) != complete) std::abort();
  return 0;
}
