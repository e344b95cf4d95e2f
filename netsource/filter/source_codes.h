#pragma once
// The codes the custom interfaces exchange: video and audio coding codes, resolution codes and
// sample-rate codes.
#include <cstdint>

#include "netsource/netlib/fourcc.h"

namespace zpt {

// 1..7 -> "MJPG".."H264"; 0 for any other code.
netlib::FourCC videoFourccOf(long code);
long videoCodeOf(netlib::FourCC fourcc);  // 0 when unknown
// 1..4 and 9, 10; 0 for 5..8 and others.
netlib::FourCC audioFourccOf(long code);
long audioCodeOf(netlib::FourCC fourcc);  // 0 when unknown
std::uint32_t resolutionCode(long width, long height);
// 8000 -> 8 ... 48000 -> 48 (11025 -> 11); 0 outside 8..48.
std::uint32_t rateCodeOf(long sampleRate);
// 8 -> 8000, 11 -> 11025, 22 -> 22050, 44 -> 44100, others x 1000.
long sampleRateOf(std::uint32_t rateCode);

}  // namespace zpt
