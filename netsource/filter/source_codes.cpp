#include "netsource/filter/source_codes.h"

namespace zpt {

using netlib::fourcc;

namespace {
const netlib::FourCC kVideo[] = {fourcc("MJPG"), fourcc("MP4S"), fourcc("DX50"), fourcc("MPG2"),
                                 fourcc("MPG1"), fourcc("H263"), fourcc("H264")};
}

netlib::FourCC videoFourccOf(long code) { return code >= 1 && code <= 7 ? kVideo[code - 1] : 0; }

long videoCodeOf(netlib::FourCC f) {
  for (long i = 0; i < 7; ++i)
    if (kVideo[i] == f) return i + 1;
  return 0;
}

netlib::FourCC audioFourccOf(long code) {
  switch (code) {
    case 1: return fourcc("NPCM");
    case 2: return fourcc("MPCM");
    case 3: return fourcc("IPCM");
    case 4: return fourcc("G726");
    case 9: return fourcc("A711");
    case 10: return fourcc("U711");
    default: return 0;
  }
}

long audioCodeOf(netlib::FourCC f) {
  for (long c : {1L, 2L, 3L, 4L, 9L, 10L})
    if (audioFourccOf(c) == f) return c;
  return 0;
}

std::uint32_t resolutionCode(long width, long height) {
  switch (width) {
    case 720: return 1;
    case 704: return 2;
    case 640: return 3;
    case 352: return 4;
    case 320: return 5;
    case 176: return 6;
    case 160: return 7;
    case 1280: return height == 720 ? 8 : height == 1024 ? 12 : 0;
    case 1600: return 13;
    case 1920: return 14;
    default: return std::uint32_t(width) * 65536u + std::uint32_t(height);
  }
}

std::uint32_t rateCodeOf(long sampleRate) {
  const long code = sampleRate / 1000;
  return code >= 8 && code <= 48 ? std::uint32_t(code) : 0;
}

long sampleRateOf(std::uint32_t rateCode) {
  switch (rateCode) {
    case 11: return 11025;
    case 22: return 22050;
    case 44: return 44100;
    default: return long(rateCode) * 1000;
  }
}

}  // namespace zpt
