#include "netsource/netlib/device_info_block.h"

#include <cstring>

#include "bytes/little_endian.h"

namespace netlib {

void writeDeviceInfo(const DeviceInfoBlock& info, std::uint8_t* out) {
  writeFourCC(out, info.modelCode);
  out[4] = info.capabilities;
  std::memcpy(out + 5, info.reserved5.data(), 2);
  writeFourCC(out + 7, info.platformName);
  std::memcpy(out + 11, info.reserved11.data(), 28);
  std::memcpy(out + 39, info.cameraName, kCameraNameSize);
  out[71] = info.channelCount;
  writeFourCC(out + 72, info.videoCodec);
  out[76] = info.frameType;
  bytes::store32(out + 77, info.fps);
  out[81] = info.videoOption35;
  bytes::store32(out + 82, info.bitrate);
  bytes::store16(out + 86, info.width);
  bytes::store16(out + 88, info.height);
  std::memcpy(out + 90, info.eventBytes.data(), 4);
  out[94] = info.reserved94;
  out[95] = info.videoOption43;
  writeFourCC(out + 96, info.audioCodec);
  out[100] = info.audioChannels;
  out[101] = info.audioBits;
  bytes::store32(out + 102, info.audioRateCode);
}

DeviceInfoBlock readDeviceInfo(const std::uint8_t* in) {
  DeviceInfoBlock d;
  d.modelCode = readFourCC(in);
  d.capabilities = in[4];
  std::memcpy(d.reserved5.data(), in + 5, 2);
  d.platformName = readFourCC(in + 7);
  std::memcpy(d.reserved11.data(), in + 11, 28);
  std::memcpy(d.cameraName, in + 39, kCameraNameSize);
  d.channelCount = in[71];
  d.videoCodec = readFourCC(in + 72);
  d.frameType = in[76];
  d.fps = bytes::load32(in + 77);
  d.videoOption35 = in[81];
  d.bitrate = bytes::load32(in + 82);
  d.width = bytes::load16(in + 86);
  d.height = bytes::load16(in + 88);
  std::memcpy(d.eventBytes.data(), in + 90, 4);
  d.reserved94 = in[94];
  d.videoOption43 = in[95];
  d.audioCodec = readFourCC(in + 96);
  d.audioChannels = in[100];
  d.audioBits = in[101];
  d.audioRateCode = bytes::load32(in + 102);
  return d;
}

std::size_t cameraNameLength(const DeviceInfoBlock& info) { return ::strnlen(info.cameraName, kCameraNameSize - 1); }

}  // namespace netlib
