#pragma once
// An audio renderer that only counts the 16-bit samples it receives.
#include <atomic>

#include "media/base_renderer.h"

class CountingAudioRenderer : public media::BaseRenderer {
 public:
  CountingAudioRenderer();
  media::HRESULT CheckMediaType(const media::MediaType& mt) override;
  media::HRESULT DoRenderSample(media::IMediaSample* sample) override;
  std::uint64_t samples() const { return samples_.load(); }

 private:
  std::atomic<std::uint64_t> samples_{0};
  int bytesPerSample_ = 2;
};
