#pragma once
// The fixed 4096-byte header area of a recording and the "LIST" "movi" header after it.
// A player reads the video fourcc, the audio format and the first chunk at fixed offsets.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "recording/avi_layout.h"
#include "recording/stream_description.h"

namespace recording {

// WAVEFORMATEX of an audio stream, by its fourcc.
struct AudioFormat {
  std::uint16_t formatTag = 1;
  std::uint16_t channels = 1;
  std::uint32_t sampleRate = 0;
  std::uint32_t avgBytesPerSecond = 0;
  std::uint16_t blockAlign = 1;
  std::uint16_t bitsPerSample = 0;
  std::vector<std::uint8_t> extra;  // at most 32 bytes
};

// ADPCM samples per 256-byte block, by channel count (0 channels count as 1).
std::uint16_t msAdpcmSamplesPerBlock(std::uint32_t channels);   // "MPCM": 500 mono, 244 stereo
std::uint16_t imaAdpcmSamplesPerBlock(std::uint32_t channels);  // "IPCM": 505 mono, 249 stereo
AudioFormat audioFormatOf(const StreamDescription& audio);

// What the header area says about the file's contents.
struct AviCounts {
  std::uint32_t videoChunks = 0;
  std::uint64_t audioBytes = 0;
  std::uint32_t moviSize = 4;     // the "movi" code and the chunks; 0: up to the end of the file
  std::uint32_t riffSize = 4100;  // 0 when unknown
  bool hasIndex = false;          // an "idx1" follows the movi list
};

// Fills out[0..kAviFirstChunk) (header area and movi list header).
void buildAviHeader(const StreamDescription* video, const StreamDescription* audio, const AviCounts& counts,
                    std::uint8_t* out);

}  // namespace recording
