#pragma once
// Conversion of a decoded 4:2:0 picture into the pixel format the video pin delivers.
// BT.601 with the integer coefficients the devices' viewers always used; every output pixel
// equals the scalar rule (rgbFromYuv).
#include <cstddef>
#include <cstdint>

namespace pipeline {

struct YuvPlanes {
  const std::uint8_t* y = nullptr;
  const std::uint8_t* u = nullptr;
  const std::uint8_t* v = nullptr;
  std::uint32_t yStride = 0;
  std::uint32_t uvStride = 0;
  std::uint32_t width = 0;   // even
  std::uint32_t height = 0;  // even
};

struct Rgb {
  std::uint8_t r, g, b;
};

Rgb rgbFromYuv(int y, int u, int v);

// Writes the picture in format `code` (video_output_format.h) into out, which holds capacity
// bytes. Returns the bytes written; 0 when the format is not produced or the picture does not
// fit (nothing is written then).
std::size_t convertPicture(const YuvPlanes& in, std::uint32_t code, std::uint8_t* out, std::size_t capacity);

}  // namespace pipeline
