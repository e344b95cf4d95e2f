#pragma once
// Little-endian stores and loads for the file formats (never a cast of a packed struct).
#include <cstdint>
#include <cstring>

namespace pipeline {

inline void put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put32(std::uint8_t* p, std::uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}
inline void putTag(std::uint8_t* p, const char* tag) { std::memcpy(p, tag, 4); }
inline std::uint32_t get16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
inline std::uint32_t get32(const std::uint8_t* p) {
    return get16(p) | (static_cast<std::uint32_t>(get16(p + 2)) << 16);
}

}  // namespace pipeline
