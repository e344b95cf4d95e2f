#include "netsource/netlib/audio_frame_header.h"

#include <cstring>

#include "bytes/little_endian.h"

namespace netlib {

AudioFrameHeader readAudioHeader(const std::uint8_t* m) {
  AudioFrameHeader h;
  h.codec = readFourCC(m + 16);
  h.sequence = bytes::load32(m + 20);
  h.channels = m[32];
  h.bits = m[33];
  h.rateCode = bytes::load16(m + 34);
  return h;
}

void writeAudioHeader(const AudioFrameHeader& h, std::uint32_t dataLength, std::uint8_t* out) {
  StreamMsgHeader sh;
  sh.type = tag::kAudi;
  sh.headerLength = kAudioHeaderSize;
  sh.payloadLength = dataLength;
  writeStreamHeader(sh, out);
  writeFourCC(out + 16, h.codec);
  bytes::store32(out + 20, h.sequence);
  std::memset(out + 24, 0, 8);
  out[32] = h.channels;
  out[33] = h.bits;
  bytes::store16(out + 34, h.rateCode);
}

}  // namespace netlib
