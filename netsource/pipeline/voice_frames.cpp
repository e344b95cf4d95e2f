#include "netsource/pipeline/voice_frames.h"

#include <cstring>

#include "bytes/little_endian.h"

namespace pipeline {

bool isVoiceFrameCoding(netlib::FourCC c) {
  return c == netlib::fourcc("A711") || c == netlib::fourcc("U711") || c == netlib::fourcc("G726");
}

std::uint8_t reverseG726Codes(std::uint8_t b) {
  return static_cast<std::uint8_t>((b >> 6) | ((b >> 2) & 0x0C) | ((b << 2) & 0x30) | (b << 6));
}

std::size_t convertVoiceFrames(netlib::FourCC codec, const std::uint8_t* in, std::size_t length, std::uint8_t* out) {
  if (!isVoiceFrameCoding(codec)) {
    std::memcpy(out, in, length);
    return length;
  }
  const bool g726 = codec == netlib::fourcc("G726");
  std::size_t o = 0;
  std::size_t i = 0;
  while (i + 4 <= length) {
    const std::size_t bytes = static_cast<std::size_t>(bytes::load16(in + i + 2)) * 2;
    i += 4;
    if (bytes > length - i) break;
    for (std::size_t k = 0; k < bytes; ++k) out[o + k] = g726 ? reverseG726Codes(in[i + k]) : in[i + k];
    o += bytes;
    i += bytes;
  }
  return o;
}

}  // namespace pipeline
