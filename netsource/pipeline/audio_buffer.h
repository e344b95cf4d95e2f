#pragma once
// One unit of received sound, stamped with the last video frame's numbers.
#include <cstddef>
#include <cstdint>

namespace pipeline {

inline constexpr std::size_t kAudioBufferData = 10240;

struct AudioBuffer {
  std::uint8_t channels = 0;
  std::uint8_t rateCode = 0;
  std::uint8_t bits = 0;
  bool silent = false;  // made by the filter while the device sends no sound
  std::uint32_t frameNumber = 0;
  std::uint32_t seconds = 0;
  std::uint32_t microseconds = 0;
  std::uint32_t dataLength = 0;
  std::uint8_t data[kAudioBufferData] = {};
  bool inUse = false;
};

}  // namespace pipeline
