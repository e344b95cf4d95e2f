#pragma once
// The video pin "Preview": delivers the video source's items paced by the device's frame
// numbers (the samples carry no time stamps) and reports the delivered rate every second.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "media/source_filter.h"

namespace zpt {

using com::HRESULT;

class CFilterBody;

class VideoPin : public media::SourceStream {
 public:
  explicit VideoPin(CFilterBody* filter);

  HRESULT CheckMediaType(const media::MediaType& mt) override;
  HRESULT GetMediaType(int position, media::MediaType* mt) override;
  HRESULT SetMediaType(const media::MediaType& mt) override;
  HRESULT DecideBufferSize(media::IMemAllocator* allocator, media::ALLOCATOR_PROPERTIES* props) override;
  HRESULT FillBuffer(media::IMediaSample* sample) override;
  HRESULT OnThreadCreate() override;

  std::uint64_t delivered() const { return delivered_.load(); }

 private:
  using Clock = std::chrono::steady_clock;
  void checkFpsReport();
  // Sleeps in short steps; false when the stream is asked to stop.
  bool sleepUnlessStopped(std::int64_t ms);
  HRESULT applyType(const media::MediaType& mt);

  CFilterBody* body_;
  int windowCount_ = 0;
  Clock::time_point windowStart_;
  bool first_ = true;
  std::uint32_t lastFrameNumber_ = 0;
  Clock::time_point lastDelivery_;
  std::atomic<std::uint64_t> delivered_{0};
};

}  // namespace zpt
