#pragma once
// The 16-byte header that begins every message of the device stream protocol.
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/fourcc.h"

namespace netlib {

inline constexpr std::size_t kStreamHeaderSize = 16;
inline constexpr std::size_t kControlHeaderSize = 20;  // header + command fourcc
inline constexpr std::size_t kAudioHeaderSize = 36;
inline constexpr std::uint64_t kMaxMessageSize = 1048576;
inline constexpr std::uint16_t kDefaultDevicePort = 1852;

struct StreamMsgHeader {
  FourCC type = 0;
  std::uint32_t headerLength = 0;
  std::uint32_t payloadLength = 0;
  std::uint8_t mark = 1;
};

enum class HeaderCheck {
  Ok,
  HeaderTooShort,  // headerLength below 16
  TooLarge,        // whole message above 1,048,576 bytes
};

void writeStreamHeader(const StreamMsgHeader& header, std::uint8_t* out);
StreamMsgHeader readStreamHeader(const std::uint8_t* in);

// Whole message length, computed in 64 bits so no announced length can wrap.
inline std::uint64_t totalLength(const StreamMsgHeader& h) {
  return static_cast<std::uint64_t>(h.headerLength) + h.payloadLength;
}

HeaderCheck checkStreamHeader(const StreamMsgHeader& header);

}  // namespace netlib
