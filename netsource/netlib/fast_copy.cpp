#include "netsource/netlib/fast_copy.h"

#include <cstring>

namespace netlib {

void initFastCopy() {}

void fastCopy(void* destination, const void* source, std::size_t length) {
  if (length > 0) std::memcpy(destination, source, length);
}

}  // namespace netlib
