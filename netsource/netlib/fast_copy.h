#pragma once
// Block copy for frame data. The C library's memcpy already picks its SIMD routine by the
// processor's features, so ours is that routine; the init call is kept for its callers.
#include <cstddef>

namespace netlib {

void initFastCopy();
void fastCopy(void* destination, const void* source, std::size_t length);

}  // namespace netlib
