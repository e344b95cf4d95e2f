// Small filters for graph tests: a push source of numbered samples in a made-up coding, a
// transform that turns it into plain samples, and a renderer that records what it got.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "media/base_renderer.h"
#include "media/source_filter.h"
#include "media/transform_filter.h"

namespace fakes {

using namespace media;
using com::FAILED;
using com::HRESULT;
using com::SUCCEEDED;

inline const GUID kCoded = com::makeGuid("{0F0F0F0F-0000-4000-8000-000000000001}");
inline const GUID kPlain = com::makeGuid("{0F0F0F0F-0000-4000-8000-000000000002}");
inline const com::CLSID CLSID_FakeSource = com::makeGuid("{0F0F0F0F-0000-4000-8000-0000000000A1}");
inline const com::CLSID CLSID_FakeTransform = com::makeGuid("{0F0F0F0F-0000-4000-8000-0000000000A2}");
inline const com::CLSID CLSID_FakeRenderer = com::makeGuid("{0F0F0F0F-0000-4000-8000-0000000000A3}");

inline MediaType typeOf(const GUID& subtype) {
  MediaType mt;
  mt.majortype = MEDIATYPE_Video;
  mt.subtype = subtype;
  mt.formattype = com::makeGuid("{0F0F0F0F-0000-4000-8000-0000000000F0}");
  return mt;
}

class FakeSource;
class FakeStream : public SourceStream {
 public:
  FakeStream(FakeSource* f);
  HRESULT CheckMediaType(const MediaType& mt) override { return mt.subtype == kCoded ? com::S_OK : com::S_FALSE; }
  HRESULT GetMediaType(int position, MediaType* mt) override {
    if (position) return com::S_FALSE;
    *mt = typeOf(kCoded);
    return com::S_OK;
  }
  HRESULT DecideBufferSize(IMemAllocator* a, ALLOCATOR_PROPERTIES*) override {
    ALLOCATOR_PROPERTIES want{2, 16, 1, 0}, got;
    return a->SetProperties(&want, &got);
  }
  HRESULT FillBuffer(IMediaSample* s) override;

 private:
  FakeSource* owner_;
};

class FakeSource : public SourceFilter {
 public:
  // count samples, spaced `spacing` apart in stream time; `gate` holds the first one back.
  explicit FakeSource(int count, REFERENCE_TIME spacing = 0)
      : SourceFilter(CLSID_FakeSource), count_(count), spacing_(spacing) {
    streams_.push_back(std::make_unique<FakeStream>(this));
  }
  std::atomic<bool> gate{true};
  std::atomic<int> next{0};
  int count_;
  REFERENCE_TIME spacing_;
};

inline FakeStream::FakeStream(FakeSource* f) : SourceStream(f, u"Out"), owner_(f) {}
inline HRESULT FakeStream::FillBuffer(IMediaSample* s) {
  while (!owner_->gate && !stopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (stopRequested()) return com::S_FALSE;
  int n = owner_->next++;
  if (n >= owner_->count_) return com::S_FALSE;
  BYTE* p = nullptr;
  s->GetPointer(&p);
  p[0] = BYTE(n);
  s->SetActualDataLength(1);
  REFERENCE_TIME start = n * owner_->spacing_, end = start + owner_->spacing_;
  s->SetTime(&start, &end);
  return com::S_OK;
}

class FakeTransform : public TransformFilter {
 public:
  FakeTransform() : TransformFilter(CLSID_FakeTransform) {}
  HRESULT CheckInputType(const MediaType& in) override { return in.subtype == kCoded ? com::S_OK : com::S_FALSE; }
  HRESULT CheckTransform(const MediaType&, const MediaType& out) override {
    return out.subtype == kPlain ? com::S_OK : com::S_FALSE;
  }
  HRESULT GetOutputType(int position, MediaType* out) override {
    if (position) return com::S_FALSE;
    *out = typeOf(kPlain);
    return com::S_OK;
  }
  HRESULT DecideBufferSize(IMemAllocator* a, ALLOCATOR_PROPERTIES*) override {
    ALLOCATOR_PROPERTIES want{2, 16, 1, 0}, got;
    return a->SetProperties(&want, &got);
  }
  int failAt = -1;  // the sample number that fails, -1 for none
  HRESULT Transform(IMediaSample* in) override {
    BYTE* peek = nullptr;
    in->GetPointer(&peek);
    if (peek[0] == failAt) return com::E_OUTOFMEMORY;
    com::ComPtr<IMediaSample> out;
    HRESULT h = getDeliveryBuffer(out.put());
    if (FAILED(h)) return h;
    BYTE *src = nullptr, *dst = nullptr;
    in->GetPointer(&src);
    out->GetPointer(&dst);
    dst[0] = BYTE(src[0] + 100);
    out->SetActualDataLength(1);
    REFERENCE_TIME a, b;
    if (SUCCEEDED(in->GetTime(&a, &b))) out->SetTime(&a, &b);
    return deliver(out.get());
  }
};

class FakeRenderer : public BaseRenderer {
 public:
  explicit FakeRenderer(GUID accepts = kPlain) : BaseRenderer(CLSID_FakeRenderer), accepts_(accepts) {}
  HRESULT CheckMediaType(const MediaType& mt) override { return mt.subtype == accepts_ ? com::S_OK : com::S_FALSE; }
  HRESULT DoRenderSample(IMediaSample* s) override {
    BYTE* p = nullptr;
    s->GetPointer(&p);
    REFERENCE_TIME now = 0, start = 0, end = 0;
    if (auto c = clock()) c->GetTime(&now);
    s->GetTime(&start, &end);
    std::lock_guard lock(mutex);
    values.push_back(p[0]);
    // Before the run's start time only the paused picture is shown, at once: it has no lateness.
    lateness.push_back(now < startTime() ? 0 : now - (startTime() + start));
    return com::S_OK;
  }
  std::mutex mutex;
  std::vector<int> values;
  std::vector<REFERENCE_TIME> lateness;  // render time minus due time, with a clock

 private:
  GUID accepts_;
};

}  // namespace fakes
