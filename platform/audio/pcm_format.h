#pragma once
// PCM sample layout of a sound stream (the WAVEFORMATEX of format tag 1).
#include <cstdint>

namespace audio {

struct PcmFormat {
  uint32_t sampleRate = 8000;
  uint16_t channels = 1;
  uint16_t bitsPerSample = 16;  // 8 (unsigned) or 16 (signed little-endian)

  uint32_t blockAlign() const { return uint32_t{channels} * bitsPerSample / 8; }
  uint32_t bytesPerSecond() const { return sampleRate * blockAlign(); }
  // 1000..192000 Hz, one or two channels, 8 or 16 bits.
  bool valid() const {
    return sampleRate >= 1000 && sampleRate <= 192000 && (channels == 1 || channels == 2) &&
           (bitsPerSample == 8 || bitsPerSample == 16);
  }
};

}  // namespace audio
