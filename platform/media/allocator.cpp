#include "media/allocator.h"

#include <cstring>

#include "media/codes.h"

namespace media {

using namespace com;

HRESULT MediaSample::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IMediaSample::iid) {
    *out = static_cast<IMediaSample*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
ULONG MediaSample::AddRef() { return refs_.fetch_add(1) + 1; }
ULONG MediaSample::Release() {
  ULONG left = refs_.fetch_sub(1) - 1;
  if (left == 0) owner_->ReleaseBuffer(this);
  return left;
}
HRESULT MediaSample::GetPointer(BYTE** buffer) {
  if (!buffer) return E_POINTER;
  *buffer = buffer_.get();
  return S_OK;
}
LONG MediaSample::GetSize() { return LONG(size_); }
HRESULT MediaSample::GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) {
  if (!start || !end) return E_POINTER;
  if (!timeValid_) return hr(0x80040249);  // VFW_E_SAMPLE_TIME_NOT_SET
  *start = start_;
  *end = stopValid_ ? end_ : start_ + 1;
  return stopValid_ ? S_OK : hr(0x00040270);  // VFW_S_NO_STOP_TIME
}
HRESULT MediaSample::SetTime(const REFERENCE_TIME* start, const REFERENCE_TIME* end) {
  timeValid_ = start != nullptr;
  stopValid_ = start && end;
  if (start) start_ = *start;
  if (end) end_ = *end;
  return S_OK;
}
HRESULT MediaSample::SetSyncPoint(BOOL sync) {
  sync_ = sync != 0;
  return S_OK;
}
HRESULT MediaSample::SetPreroll(BOOL preroll) {
  preroll_ = preroll != 0;
  return S_OK;
}
HRESULT MediaSample::SetActualDataLength(LONG length) {
  if (length < 0 || std::size_t(length) > size_) return VFW_E_BUFFER_OVERFLOW;
  length_ = length;
  return S_OK;
}
HRESULT MediaSample::GetMediaType(MediaType** mt) {
  if (!mt) return E_POINTER;
  *mt = type_ ? new MediaType(*type_) : nullptr;
  return type_ ? S_OK : S_FALSE;
}
HRESULT MediaSample::SetMediaType(const MediaType* mt) {
  type_ = mt ? std::make_unique<MediaType>(*mt) : nullptr;
  return S_OK;
}
HRESULT MediaSample::SetDiscontinuity(BOOL d) {
  discontinuity_ = d != 0;
  return S_OK;
}
void MediaSample::resetFlags() {
  length_ = 0;
  timeValid_ = stopValid_ = false;
  sync_ = preroll_ = discontinuity_ = false;
  type_.reset();
}

HRESULT MemAllocator::SetProperties(const ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) {
  if (!request || !actual) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (committed_) return hr(0x80040227);    // VFW_E_ALREADY_COMMITTED
  if (outstanding_) return hr(0x80040210);  // VFW_E_BUFFERS_OUTSTANDING
  if (request->cBuffers <= 0 || request->cbBuffer <= 0 || request->cbBuffer > (256 << 20) || request->cBuffers > 256)
    return E_INVALIDARG;
  props_ = *request;
  props_.cbAlign = 1;
  props_.cbPrefix = 0;
  *actual = props_;
  return S_OK;
}

HRESULT MemAllocator::GetProperties(ALLOCATOR_PROPERTIES* props) {
  if (!props) return E_POINTER;
  std::lock_guard lock(mutex_);
  *props = props_;
  return S_OK;
}

HRESULT MemAllocator::Commit() {
  std::lock_guard lock(mutex_);
  if (props_.cBuffers <= 0) return VFW_E_SIZENOTSET;
  if (committed_) return S_OK;
  if (all_.empty() || all_.front()->size_ != std::size_t(props_.cbBuffer) ||
      all_.size() != std::size_t(props_.cBuffers)) {
    if (outstanding_) return hr(0x80040210);
    for (auto* s : all_) delete s;
    all_.clear();
    free_.clear();
    for (LONG i = 0; i < props_.cBuffers; ++i) {
      auto* s = new (std::nothrow) MediaSample(std::size_t(props_.cbBuffer));
      if (!s) return E_OUTOFMEMORY;
      s->owner_ = this;
      all_.push_back(s);
      free_.push_back(s);
    }
  }
  committed_ = true;
  return S_OK;
}

HRESULT MemAllocator::Decommit() {
  std::lock_guard lock(mutex_);
  committed_ = false;
  freed_.notify_all();
  return S_OK;
}

HRESULT MemAllocator::GetBuffer(IMediaSample** sample, REFERENCE_TIME*, REFERENCE_TIME*, DWORD flags) {
  if (!sample) return E_POINTER;
  *sample = nullptr;
  MediaSample* s = nullptr;
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (!committed_) return VFW_E_NOT_COMMITTED;
      if (!free_.empty()) break;
      if (flags & AM_GBF_NOWAIT) return hr(0x80040235);  // VFW_E_TIMEOUT
      freed_.wait(lock);
    }
    s = free_.back();
    free_.pop_back();
    ++outstanding_;
  }
  s->resetFlags();
  s->keepOwner_ = ComPtr<IMemAllocator>(this);
  s->refs_ = 1;
  *sample = s;
  return S_OK;
}

HRESULT MemAllocator::ReleaseBuffer(IMediaSample* sample) {
  auto* s = static_cast<MediaSample*>(sample);
  ComPtr<IMemAllocator> keep = std::move(s->keepOwner_);  // may be the last reference: drop after unlocking
  s->type_.reset();
  {
    std::lock_guard lock(mutex_);
    free_.push_back(s);
    --outstanding_;
    freed_.notify_one();
  }
  return S_OK;
}

MemAllocator::~MemAllocator() {
  for (auto* s : all_) delete s;
}

}  // namespace media
