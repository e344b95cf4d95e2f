#pragma once
// The 14-byte BMP file header put in front of a packed device-independent bitmap.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zpt {

// Empty (all zero) when the bitmap is too short to hold its own header.
// Pixel data offset: 14 + biSize + 4 x biClrUsed.
std::array<std::uint8_t, 14> bmpFileHeader(const std::uint8_t* dib, std::size_t size);

}  // namespace zpt
