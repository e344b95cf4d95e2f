#pragma once
// "LSUC" payload: the device's description, 106 bytes. The session keeps the format fields
// current from later video and audio headers.
#include <array>
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/fourcc.h"

namespace netlib {

inline constexpr std::size_t kDeviceInfoSize = 106;
inline constexpr std::size_t kCameraNameSize = 32;

namespace capability {
inline constexpr std::uint8_t kTalkBack = 0x04;
}

struct DeviceInfoBlock {
  FourCC modelCode = 0;
  std::uint8_t capabilities = 0;
  std::array<std::uint8_t, 2> reserved5{};
  FourCC platformName = 0;
  std::array<std::uint8_t, 28> reserved11{};
  char cameraName[kCameraNameSize] = {};
  std::uint8_t channelCount = 0;
  FourCC videoCodec = 0;
  std::uint8_t frameType = 0;
  std::uint32_t fps = 0;
  std::uint8_t videoOption35 = 0;
  std::uint32_t bitrate = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::array<std::uint8_t, 4> eventBytes{};
  std::uint8_t reserved94 = 0;
  std::uint8_t videoOption43 = 0;
  FourCC audioCodec = 0;
  std::uint8_t audioChannels = 0;
  std::uint8_t audioBits = 0;
  std::uint32_t audioRateCode = 0;

  bool isFourChannel() const { return modelCode == tag::kK79m; }
};

void writeDeviceInfo(const DeviceInfoBlock& info, std::uint8_t* out);  // 106 bytes
// Reads 106 bytes. The camera name is kept as sent; use cameraNameOf for a terminated text.
DeviceInfoBlock readDeviceInfo(const std::uint8_t* in);
// Camera name, at most 31 characters.
std::size_t cameraNameLength(const DeviceInfoBlock& info);

}  // namespace netlib
