#include "timed_renderer.h"

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "picture_phase.h"

using namespace media;

std::int64_t monotonicNs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

com::HRESULT TimedRenderer::CheckMediaType(const MediaType& mt) {
  if (mt.majortype != MEDIATYPE_Video || mt.subtype != MEDIASUBTYPE_YUY2) return com::S_FALSE;
  return mt.videoInfo() ? com::S_OK : com::S_FALSE;
}

com::HRESULT TimedRenderer::SetMediaType(const MediaType& mt) {
  if (auto v = mt.videoInfo()) {
    std::lock_guard<std::mutex> lock(mutex_);
    width_ = v->bmi.width;
    height_ = std::abs(v->bmi.height);
  }
  return com::S_OK;
}

com::HRESULT TimedRenderer::DoRenderSample(IMediaSample* sample) {
  const std::int64_t now = monotonicNs();
  while (stalled_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  std::lock_guard<std::mutex> lock(mutex_);
  count_.fetch_add(1);
  if (deliveries_.size() >= deliveries_.capacity()) return com::S_OK;
  const PicturePhase p = picturePhaseOfYuy2(data, std::size_t(sample->GetActualDataLength()), width_, height_);
  deliveries_.push_back({now, p.phase});
  return com::S_OK;
}

std::vector<Delivery> TimedRenderer::deliveries() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return deliveries_;
}
