#pragma once
// CRC-32 (reflected polynomial 0xEDB88320, as zlib's crc32): zlib's where the build has it, a
// table of our own in cross builds whose sysroot carries no zlib.
#include <cstddef>
#include <cstdint>

namespace mqt {
uint32_t crc32Update(uint32_t crc, const void* data, size_t n);
}
