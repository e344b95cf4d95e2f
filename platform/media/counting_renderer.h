// A video renderer that only counts what it receives (graphplay --null, benchmarks, tests).
#pragma once

#include <atomic>

#include "media/base_renderer.h"

namespace media {

inline constexpr com::CLSID CLSID_CountingRenderer = com::makeGuid("{9A6C2E41-3B7D-4F0A-8E15-6D2C7B90A1F3}");

class CountingRenderer : public BaseRenderer {
 public:
  CountingRenderer() : BaseRenderer(CLSID_CountingRenderer) {}
  [[nodiscard]] HRESULT CheckMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT SetMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT DoRenderSample(IMediaSample* sample) override;

  std::uint64_t frames() const { return frames_.load(); }
  int width() const { return width_.load(); }
  int height() const { return height_.load(); }

 private:
  std::atomic<std::uint64_t> frames_{0};
  std::atomic<int> width_{0}, height_{0};
};

}  // namespace media
