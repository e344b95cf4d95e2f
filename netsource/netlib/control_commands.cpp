#include "netsource/netlib/control_commands.h"

#include <cstring>

#include "bytes/little_endian.h"

namespace netlib {

std::size_t writeU32Payload(std::uint32_t value, std::uint8_t* out, std::size_t capacity) {
  if (capacity < 4) return 0;
  bytes::store32(out, value);
  return 4;
}

std::size_t writeFourCCPayload(FourCC code, std::uint8_t* out, std::size_t capacity) {
  return writeU32Payload(code, out, capacity);
}

std::size_t writeCameraControl(std::uint16_t channel, std::uint16_t controlId, const std::uint8_t* values,
                               std::size_t valueCount, std::uint8_t* out, std::size_t capacity) {
  if (valueCount > 255 || capacity < 4 + valueCount) return 0;
  if (valueCount > 0 && values == nullptr) return 0;
  bytes::store16(out, channel);
  bytes::store16(out + 2, controlId);
  if (valueCount > 0) std::memcpy(out + 4, values, valueCount);
  return 4 + valueCount;
}

std::size_t writeAudioSetting(FourCC codec, std::uint32_t channels, std::uint32_t bits, std::uint32_t rateCode,
                              std::uint8_t* out, std::size_t capacity) {
  if (capacity < 16) return 0;
  writeFourCC(out, codec);
  bytes::store32(out + 4, channels);
  bytes::store32(out + 8, bits);
  bytes::store32(out + 12, rateCode);
  return 16;
}

std::size_t writeScreenMode(std::uint8_t mode, const std::uint8_t values[4], std::uint8_t* out, std::size_t capacity) {
  if (capacity < 5) return 0;
  out[0] = mode;
  for (int i = 0; i < 4; ++i) out[1 + i] = (mode == 6 && values != nullptr) ? values[i] : 0;
  return 5;
}

std::size_t writeScreenUserMode(const ScreenLayoutBlock& layout, std::uint8_t* out, std::size_t capacity) {
  if (capacity < kScreenLayoutSize) return 0;
  writeScreenLayout(layout, out);
  return kScreenLayoutSize;
}

std::uint32_t sampleRateOfCode(std::uint32_t code) {
  switch (code) {
    case 8: return 8000;
    case 11: return 11025;
    case 16: return 16000;
    case 22: return 22050;
    case 32: return 32000;
    case 44: return 44100;
    case 48: return 48000;
    default: return 0;
  }
}

}  // namespace netlib
