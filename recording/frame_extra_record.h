#pragma once
// The 13 bytes of the "02ex" chunk after every video and audio chunk.
#include <cstdint>

#include "bytes/little_endian.h"

namespace recording {

inline constexpr std::size_t kFrameExtraRecordSize = 13;

struct FrameExtraRecord {
  std::uint32_t frameNumber = 0;
  std::uint32_t seconds = 0;
  std::uint32_t microseconds = 0;
  std::uint8_t eventMarks = 0;  // 0xE0 motion, 0x08 digital input; 0 after audio
};

inline void writeFrameExtraRecord(const FrameExtraRecord& r, std::uint8_t* out) {
  bytes::store32(out, r.frameNumber);
  bytes::store32(out + 4, r.seconds);
  bytes::store32(out + 8, r.microseconds);
  out[12] = r.eventMarks;
}

inline FrameExtraRecord readFrameExtraRecord(const std::uint8_t* in) {
  return {bytes::load32(in), bytes::load32(in + 4), bytes::load32(in + 8), in[12]};
}

}  // namespace recording
