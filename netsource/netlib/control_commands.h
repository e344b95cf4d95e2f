#pragma once
// Payloads of the camera commands the PC sends ("SFPS", "PCTL", "ASET", "SWST", "WSET", ...).
// Each writer returns the payload length it wrote, or 0 when out is too small.
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/fourcc.h"
#include "netsource/netlib/screen_layout_block.h"

namespace netlib {

inline constexpr std::size_t kMaxControlPayload = 5100;

// "SFPS", "DOUT", "VBIT", "VRES", "VFRM", "VGRS": one uint32.
std::size_t writeU32Payload(std::uint32_t value, std::uint8_t* out, std::size_t capacity);
// "VENC": the video fourcc.
std::size_t writeFourCCPayload(FourCC code, std::uint8_t* out, std::size_t capacity);
// "PCTL": uint16 channel, uint16 control id, then 0..255 value bytes.
std::size_t writeCameraControl(std::uint16_t channel, std::uint16_t controlId, const std::uint8_t* values,
                               std::size_t valueCount, std::uint8_t* out, std::size_t capacity);
// "ASET": audio fourcc, channels, bits per sample, sample-rate code (16 bytes).
std::size_t writeAudioSetting(FourCC codec, std::uint32_t channels, std::uint32_t bits, std::uint32_t rateCode,
                              std::uint8_t* out, std::size_t capacity);
// "SWST": screen mode; for mode 6 four more values, else four zero bytes (5 bytes).
std::size_t writeScreenMode(std::uint8_t mode, const std::uint8_t values[4], std::uint8_t* out, std::size_t capacity);
// "WSET": the 21-byte screen layout.
std::size_t writeScreenUserMode(const ScreenLayoutBlock& layout, std::uint8_t* out, std::size_t capacity);

// Sample-rate codes: 8 = 8000 Hz ... 48 = 48000 Hz; 0 for a code with no known rate.
std::uint32_t sampleRateOfCode(std::uint32_t code);
inline std::uint32_t rateCodeOf(std::uint32_t hz) { return hz / 1000; }

}  // namespace netlib
