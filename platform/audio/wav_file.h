#pragma once
// Reading a RIFF WAVE file of PCM samples (format tag 1, 8 or 16 bits, one or two channels).
#include <cstdint>
#include <string>
#include <vector>

#include "audio/pcm_format.h"

namespace audio {

struct WavSound {
  PcmFormat format;
  std::vector<uint8_t> samples;  // whole frames
};

// Parses a whole file image; false for anything but a well-formed PCM WAVE.
[[nodiscard]] bool parseWav(const uint8_t* data, size_t size, WavSound& out);
// Reads and parses a file (at most 64 MB).
[[nodiscard]] bool loadWav(const std::string& path, WavSound& out);

}  // namespace audio
