#pragma once
// "AUDI" message header, 36 bytes both ways; the sound data always begins at offset 36.
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/fourcc.h"
#include "netsource/netlib/stream_msg_header.h"

namespace netlib {

inline constexpr std::size_t kMaxAudioUpload = 5084;

struct AudioFrameHeader {
  FourCC codec = 0;
  std::uint32_t sequence = 0;
  std::uint8_t channels = 0;
  std::uint8_t bits = 0;
  std::uint16_t rateCode = 0;
};

// Caller has checked the message holds at least 36 bytes.
AudioFrameHeader readAudioHeader(const std::uint8_t* message);
// Writes the 36-byte header of a message carrying dataLength sound bytes.
void writeAudioHeader(const AudioFrameHeader& header, std::uint32_t dataLength, std::uint8_t* out);

}  // namespace netlib
