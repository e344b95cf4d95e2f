#pragma once
// A PCM wave format and the result of the last wave-output call, shared by the players.
#include <cstdint>

#include "audio/pcm_format.h"
#include "audio/result.h"

namespace viewer {

class CWaveOutBase {
 public:
  // PCM; block align and bytes per second follow from the three values.
  void SetFormat(std::uint32_t samplesPerSecond, std::uint16_t bitsPerSample, std::uint16_t channels) {
    format_.sampleRate = samplesPerSecond;
    format_.bitsPerSample = bitsPerSample;
    format_.channels = channels;
  }
  const audio::PcmFormat& format() const { return format_; }
  // 0 or the audio layer's negative code of the last call that failed.
  int result() const { return result_; }

 protected:
  audio::PcmFormat format_{8000, 1, 8};
  int result_ = audio::kOk;
};

}  // namespace viewer
