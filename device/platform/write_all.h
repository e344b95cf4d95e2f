#pragma once
// Writing a whole buffer to a descriptor: short writes continue, EINTR retries.
#include <cstddef>

namespace devplat {

// False (errno set) when a write fails or writes nothing.
bool writeAll(int fd, const void* data, size_t size);

}  // namespace devplat
