#include "netsource/netlib/video_frame_header.h"

#include <cstring>

#include "bytes/little_endian.h"

namespace netlib {

VideoFrameHeader readVideoHeader(const std::uint8_t* m, bool fourChannel) {
  VideoFrameHeader h;
  h.codec = readFourCC(m + 16);
  h.frameNumber = bytes::load32(m + 20);
  h.seconds = bytes::load32(m + 24);
  h.timeExtra = bytes::load32(m + 28);
  h.frameType = m[32];
  h.pictureType = m[33];
  h.fps = m[34];
  h.videoOption35 = m[35];
  h.bitrate = bytes::load16(m + 36);
  h.width = bytes::load16(m + 38);
  h.height = bytes::load16(m + 40);
  h.reserved42 = m[42];
  h.videoOption43 = m[43];
  h.events[0] = m[44];
  if (fourChannel) {
    h.events[1] = m[45];
    h.events[2] = m[46];
    h.events[3] = m[47];
    h.layout = readScreenLayout(m + 48);
  }
  return h;
}

std::size_t writeVideoHeader(const VideoFrameHeader& h, std::uint32_t headerLength, std::uint32_t dataLength,
                             std::uint8_t* out) {
  if (headerLength < kVideoHeaderMin) return 0;
  std::memset(out, 0, headerLength);
  StreamMsgHeader sh;
  sh.type = tag::kVide;
  sh.headerLength = headerLength;
  sh.payloadLength = dataLength;
  writeStreamHeader(sh, out);
  writeFourCC(out + 16, h.codec);
  bytes::store32(out + 20, h.frameNumber);
  bytes::store32(out + 24, h.seconds);
  bytes::store32(out + 28, h.timeExtra);
  out[32] = h.frameType;
  out[33] = h.pictureType;
  out[34] = h.fps;
  out[35] = h.videoOption35;
  bytes::store16(out + 36, h.bitrate);
  bytes::store16(out + 38, h.width);
  bytes::store16(out + 40, h.height);
  out[42] = h.reserved42;
  out[43] = h.videoOption43;
  out[44] = h.events[0];
  if (headerLength >= kVideoHeaderFourChannelMin) {
    out[45] = h.events[1];
    out[46] = h.events[2];
    out[47] = h.events[3];
    writeScreenLayout(h.layout, out + 48);
  }
  return headerLength;
}

}  // namespace netlib
