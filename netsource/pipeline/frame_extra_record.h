#pragma once
// The 13 bytes of the "02ex" chunk after every video and audio chunk.
#include <cstdint>

#include "netsource/pipeline/le_bytes.h"

namespace pipeline {

inline constexpr std::size_t kFrameExtraRecordSize = 13;

struct FrameExtraRecord {
    std::uint32_t frameNumber = 0;
    std::uint32_t seconds = 0;
    std::uint32_t microseconds = 0;
    std::uint8_t eventMarks = 0;  // 0xE0 motion, 0x08 digital input; 0 after audio
};

inline void writeFrameExtraRecord(const FrameExtraRecord& r, std::uint8_t* out) {
    put32(out, r.frameNumber);
    put32(out + 4, r.seconds);
    put32(out + 8, r.microseconds);
    out[12] = r.eventMarks;
}

inline FrameExtraRecord readFrameExtraRecord(const std::uint8_t* in) {
    return {get32(in), get32(in + 4), get32(in + 8), in[12]};
}

}  // namespace pipeline
