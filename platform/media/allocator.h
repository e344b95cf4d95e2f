// A pool of fixed-size media samples (the standard memory allocator).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "com/object.h"
#include "com/ptr.h"
#include "media/filter_interfaces.h"

namespace media {

inline constexpr DWORD AM_GBF_NOWAIT = 4;

class MemAllocator;

// One buffer of the pool. Its last Release gives it back to the allocator.
class MediaSample final : public IMediaSample {
 public:
  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  [[nodiscard]] HRESULT GetPointer(BYTE** buffer) override;
  LONG GetSize() override;
  [[nodiscard]] HRESULT GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override;
  [[nodiscard]] HRESULT SetTime(const REFERENCE_TIME* start, const REFERENCE_TIME* end) override;
  [[nodiscard]] HRESULT IsSyncPoint() override { return sync_ ? com::S_OK : com::S_FALSE; }
  [[nodiscard]] HRESULT SetSyncPoint(BOOL sync) override;
  [[nodiscard]] HRESULT IsPreroll() override { return preroll_ ? com::S_OK : com::S_FALSE; }
  [[nodiscard]] HRESULT SetPreroll(BOOL preroll) override;
  LONG GetActualDataLength() override { return length_; }
  [[nodiscard]] HRESULT SetActualDataLength(LONG length) override;
  [[nodiscard]] HRESULT GetMediaType(MediaType** mt) override;
  [[nodiscard]] HRESULT SetMediaType(const MediaType* mt) override;
  [[nodiscard]] HRESULT IsDiscontinuity() override { return discontinuity_ ? com::S_OK : com::S_FALSE; }
  [[nodiscard]] HRESULT SetDiscontinuity(BOOL discontinuity) override;
  ~MediaSample() override = default;

 private:
  friend class MemAllocator;
  explicit MediaSample(std::size_t size)
      : buffer_(new BYTE[size]), size_(size) {}  // not zeroed: pages are touched only when used
  void resetFlags();

  std::unique_ptr<BYTE[]> buffer_;
  std::size_t size_;
  std::atomic<ULONG> refs_{0};
  MemAllocator* owner_ = nullptr;
  com::ComPtr<IMemAllocator> keepOwner_;  // held while the sample is out of the pool
  LONG length_ = 0;
  bool timeValid_ = false, stopValid_ = false;
  REFERENCE_TIME start_ = 0, end_ = 0;
  bool sync_ = false, preroll_ = false, discontinuity_ = false;
  std::unique_ptr<MediaType> type_;
};

class MemAllocator : public com::Object<IMemAllocator> {
 public:
  [[nodiscard]] HRESULT SetProperties(const ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override;
  [[nodiscard]] HRESULT GetProperties(ALLOCATOR_PROPERTIES* props) override;
  [[nodiscard]] HRESULT Commit() override;
  [[nodiscard]] HRESULT Decommit() override;
  [[nodiscard]] HRESULT GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* end,
                                  DWORD flags) override;
  [[nodiscard]] HRESULT ReleaseBuffer(IMediaSample* sample) override;
  ~MemAllocator() override;

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  ALLOCATOR_PROPERTIES props_;
  bool committed_ = false;
  int outstanding_ = 0;
  std::vector<MediaSample*> all_;
  std::vector<MediaSample*> free_;
};

}  // namespace media
