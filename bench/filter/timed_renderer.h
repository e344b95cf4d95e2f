#pragma once
// The video renderer of the benchmark graphs: takes YUY2 as the viewer's renderer would, and for
// every picture keeps the CLOCK_MONOTONIC time it arrived and which devsim picture it shows.
// stall() holds the pin's thread in delivery, as a renderer that stops taking pictures.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "delivery.h"
#include "media/base_renderer.h"

inline constexpr com::CLSID CLSID_TimedRenderer = com::makeGuid("{4E0B7C61-2D35-4A8F-9C1E-7B52A3D96F08}");

class TimedRenderer : public media::BaseRenderer {
 public:
  // Keeps the first `keep` deliveries (room made up front, so keeping allocates nothing later).
  explicit TimedRenderer(std::size_t keep) : BaseRenderer(CLSID_TimedRenderer) { deliveries_.reserve(keep); }
  com::HRESULT CheckMediaType(const media::MediaType& mt) override;
  com::HRESULT SetMediaType(const media::MediaType& mt) override;
  com::HRESULT DoRenderSample(media::IMediaSample* sample) override;

  void stall(bool on) { stalled_ = on; }
  std::vector<Delivery> deliveries() const;
  std::uint64_t count() const { return count_.load(); }

 private:
  std::atomic<bool> stalled_{false};
  std::atomic<std::uint64_t> count_{0};
  int width_ = 0, height_ = 0;
  mutable std::mutex mutex_;
  std::vector<Delivery> deliveries_;
};

std::int64_t monotonicNs();
