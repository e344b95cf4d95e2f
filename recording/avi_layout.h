#pragma once
// The layout of a recording (RIFF AVI) that writers and readers share: the fixed 4096-byte header
// area with the fields a player reads at fixed offsets, the movi list after it, 8-byte chunk heads
// ("00dc" video, "01wb" audio, "02ex" frame extra record; data padded to an even length) and the
// "idx1" index of 16-byte entries whose offsets count from the "movi" code.
#include <cstddef>
#include <cstdint>

#include "bytes/little_endian.h"
#include "recording/fourcc_codes.h"

namespace recording {

inline constexpr std::size_t kAviHeaderArea = 4096;
inline constexpr std::size_t kAviMoviStart = 4104;   // offset of the "movi" code
inline constexpr std::size_t kAviFirstChunk = 4108;  // the first chunk head
inline constexpr std::uint32_t kAviSuggestedBuffer = 0x40000;
inline constexpr std::size_t kAviChunkHead = 8;  // code, 32-bit length
inline constexpr std::size_t kAviIndexEntrySize = 16;
inline constexpr std::uint32_t kAviKeyFrame = 0x10;  // index flag of key pictures and of audio

// Offsets of the header fields a player reads.
namespace at {
inline constexpr std::size_t kRiffSize = 4;
inline constexpr std::size_t kAviFlags = 44;
inline constexpr std::size_t kVideoFourcc = 112;  // and the bitmap header's compression at 188
inline constexpr std::size_t kVideoScale = 128;   // microseconds per frame: fps = 1000000 / scale
inline constexpr std::size_t kVideoWidth = 176;
inline constexpr std::size_t kVideoHeight = 180;
inline constexpr std::size_t kAudioFormatTag = 1192;
inline constexpr std::size_t kAudioChannels = 1194;
inline constexpr std::size_t kAudioSampleRate = 1196;
inline constexpr std::size_t kMoviSize = 4100;
}  // namespace at

// A chunk's data length as stored: padded to even.
constexpr std::uint64_t paddedLength(std::uint64_t length) { return length + (length & 1); }

struct AviIndexEntry {
  FourCC code = 0;
  std::uint32_t flags = 0;
  std::uint32_t offset = 0;  // of the chunk head, from the "movi" code
  std::uint32_t length = 0;  // of the data, unpadded
};

inline void writeAviIndexEntry(const AviIndexEntry& e, std::uint8_t* out) {
  bytes::store32(out, e.code);
  bytes::store32(out + 4, e.flags);
  bytes::store32(out + 8, e.offset);
  bytes::store32(out + 12, e.length);
}

inline AviIndexEntry readAviIndexEntry(const std::uint8_t* in) {
  return {bytes::load32(in), bytes::load32(in + 4), bytes::load32(in + 8), bytes::load32(in + 12)};
}

// Where an entry's data starts in the file.
constexpr std::uint64_t chunkDataOffset(const AviIndexEntry& e) { return kAviMoviStart + e.offset + kAviChunkHead; }

// The fixed fields of a header area (0 where the area is too short to hold them).
struct AviFixedFields {
  std::uint32_t riffSize = 0;
  std::uint32_t flags = 0;
  FourCC videoFourcc = 0;
  std::uint32_t scale = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint16_t audioFormatTag = 0;
  std::uint16_t audioChannels = 0;
  std::uint32_t audioSampleRate = 0;
  std::uint32_t moviSize = 0;
};

inline AviFixedFields readAviFixedFields(const std::uint8_t* area, std::size_t size) {
  auto u32 = [&](std::size_t at) -> std::uint32_t { return area && at + 4 <= size ? bytes::load32(area + at) : 0; };
  auto u16 = [&](std::size_t at) -> std::uint16_t { return area && at + 2 <= size ? bytes::load16(area + at) : 0; };
  AviFixedFields f;
  f.riffSize = u32(at::kRiffSize);
  f.flags = u32(at::kAviFlags);
  f.videoFourcc = u32(at::kVideoFourcc);
  f.scale = u32(at::kVideoScale);
  f.width = u32(at::kVideoWidth);
  f.height = u32(at::kVideoHeight);
  f.audioFormatTag = u16(at::kAudioFormatTag);
  f.audioChannels = u16(at::kAudioChannels);
  f.audioSampleRate = u32(at::kAudioSampleRate);
  f.moviSize = u32(at::kMoviSize);
  return f;
}

// Where "idx1"'s entries start and how many there are, from the file size and the fixed
// fields (file size - (RIFF size - movi size - 4104)); none when the sizes do not add up or put
// the entries inside the movi list.
struct AviIndexSpan {
  std::uint64_t start = 0;
  std::uint64_t count = 0;
};

inline AviIndexSpan aviIndexSpan(std::uint64_t fileSize, const AviFixedFields& f) {
  if (f.riffSize == 0 || f.moviSize == 0 || std::uint64_t(f.riffSize) < std::uint64_t(f.moviSize) + kAviMoviStart)
    return {};
  const std::uint64_t indexBytes = std::uint64_t(f.riffSize) - f.moviSize - kAviMoviStart;
  // The entries lie after the movi list and the "idx1" head.
  if (indexBytes > fileSize || fileSize - indexBytes < kAviMoviStart + f.moviSize + kAviChunkHead) return {};
  return {fileSize - indexBytes, indexBytes / kAviIndexEntrySize};
}

}  // namespace recording
