#include "netsource/pipeline/sequence_header.h"

#include <cstring>

namespace pipeline {
namespace {

using netlib::fourcc;

enum class Family { None, Mpeg12, Mpeg4, H264 };

Family familyOf(netlib::FourCC c) {
  if (c == fourcc("MPG1") || c == fourcc("MPG2")) return Family::Mpeg12;
  if (c == fourcc("DX50") || c == fourcc("MP4S") || c == fourcc("XVID") || c == fourcc("DIVX")) {
    return Family::Mpeg4;
  }
  if (c == fourcc("H264")) return Family::H264;
  return Family::None;
}

// Offset of the next 00 00 01 at or after from, or length.
std::size_t nextStartCode(const std::uint8_t* d, std::size_t length, std::size_t from) {
  for (std::size_t i = from; i + 3 <= length; ++i) {
    if (d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 1) return i;
  }
  return length;
}

// Bytes before the first start code whose code satisfies isPicture, when a start code that
// satisfies isHeader comes before it.
template <typename Header, typename Picture>
std::size_t prefixBefore(const std::uint8_t* d, std::size_t length, std::size_t limit, Header isHeader,
                         Picture isPicture) {
  bool sawHeader = false;
  const std::size_t end = length < limit ? length : limit;
  for (std::size_t i = nextStartCode(d, end, 0); i + 3 < end; i = nextStartCode(d, end, i + 3)) {
    const std::uint8_t code = d[i + 3];
    if (isPicture(code)) {
      // An H.264 four-byte start code keeps its leading zero with the picture.
      const std::size_t cut = i > 0 && d[i - 1] == 0 ? i - 1 : i;
      return sawHeader ? cut : 0;
    }
    if (isHeader(code)) sawHeader = true;
  }
  return 0;
}

}  // namespace

std::size_t SequenceHeader::headerLength(netlib::FourCC codec, const std::uint8_t* d, std::size_t length) {
  switch (familyOf(codec)) {
    case Family::Mpeg12:
      // Sequence header (B3) before the group of pictures (B8) or the picture (00).
      return prefixBefore(
          d, length, kMpegMax, [](std::uint8_t c) { return c == 0xB3; },
          [](std::uint8_t c) { return c == 0xB8 || c == 0x00; });
    case Family::Mpeg4:
      // Visual object sequence / object layer headers before the first VOP (B6).
      return prefixBefore(
          d, length, kMax, [](std::uint8_t c) { return c >= 0x20 && c <= 0x2F; },
          [](std::uint8_t c) { return c == 0xB6; });
    case Family::H264:
      // SPS (7) before the first slice (1 to 5).
      return prefixBefore(
          d, length, kMax, [](std::uint8_t c) { return (c & 0x1F) == 7; },
          [](std::uint8_t c) {
            const int t = c & 0x1F;
            return t >= 1 && t <= 5;
          });
    case Family::None: return 0;
  }
  return 0;
}

void SequenceHeader::observe(netlib::FourCC codec, const std::uint8_t* data, std::size_t length) {
  const std::size_t n = headerLength(codec, data, length);
  if (n == 0 || n > kMax) return;
  std::memcpy(bytes_, data, n);
  length_ = n;
  codec_ = codec;
}

bool SequenceHeader::needed(netlib::FourCC codec, const std::uint8_t* data, std::size_t length) const {
  return length_ != 0 && codec == codec_ && headerLength(codec, data, length) == 0;
}

}  // namespace pipeline
