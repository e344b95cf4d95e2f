#pragma once
// "VIDE" message header: coding, frame counters, format in force, event bytes and, for the
// four-channel model, a screen layout. The frame data begins at headerLength.
#include <array>
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/fourcc.h"
#include "netsource/netlib/screen_layout_block.h"
#include "netsource/netlib/stream_msg_header.h"

namespace netlib {

inline constexpr std::size_t kVideoHeaderMin = 45;             // one event byte
inline constexpr std::size_t kVideoHeaderFourChannelMin = 69;  // four event bytes + layout

struct VideoFrameHeader {
  FourCC codec = 0;
  std::uint32_t frameNumber = 0;
  std::uint32_t seconds = 0;
  std::uint32_t timeExtra = 0;
  std::uint8_t frameType = 0;
  std::uint8_t pictureType = 0;
  std::uint8_t fps = 0;
  std::uint8_t videoOption35 = 0;
  std::uint16_t bitrate = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t reserved42 = 0;
  std::uint8_t videoOption43 = 0;
  std::array<std::uint8_t, 4> events{};  // only events[0] unless four-channel
  ScreenLayoutBlock layout;              // four-channel only
};

// Smallest header length the receiver accepts for this kind of device.
inline std::size_t videoHeaderMinimum(bool fourChannel) {
  return fourChannel ? kVideoHeaderFourChannelMin : kVideoHeaderMin;
}

// Reads the fields after the stream header. The caller has checked that the message holds
// at least videoHeaderMinimum(fourChannel) bytes and that headerLength is within the message.
VideoFrameHeader readVideoHeader(const std::uint8_t* message, bool fourChannel);

// Writes a whole header of headerLength bytes (69 fits both kinds; at least 45) for a frame
// of dataLength bytes. Returns headerLength, 0 when headerLength is below 45.
std::size_t writeVideoHeader(const VideoFrameHeader& header, std::uint32_t headerLength, std::uint32_t dataLength,
                             std::uint8_t* out);

}  // namespace netlib
