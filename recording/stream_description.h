#pragma once
// What the AVI writer is told about a stream; the writer keeps its own copy.
#include <cstdint>

#include "recording/fourcc_codes.h"

namespace recording {

struct StreamDescription {
  FourCC tag = 0;             // "VIDE" or "AUDI"
  FourCC fourcc = 0;          // video or audio coding
  std::uint8_t fps = 0;       // 0 is read as 1
  std::uint32_t bitrate = 0;  // bits per second
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t channels = 0;  // 0 is read as 1
  std::uint8_t bits = 0;
  std::uint32_t sampleRate = 0;
};

}  // namespace recording
