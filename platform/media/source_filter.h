// Base classes for a push source: a filter of output pins, each with its own streaming thread
// that fills one sample per call and delivers it downstream.
#pragma once

#include <memory>
#include <vector>

#include "media/base_filter.h"
#include "win/worker.h"

namespace media {

class SourceStream : public BaseOutputPin {
 public:
  SourceStream(BaseFilter* filter, std::u16string name) : BaseOutputPin(filter, std::move(name)) {}

  // S_OK: deliver the sample; S_FALSE: end of stream; a failure stops the stream with an error event.
  [[nodiscard]] virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
  [[nodiscard]] virtual HRESULT OnThreadCreate() { return com::S_OK; }
  [[nodiscard]] virtual HRESULT OnThreadDestroy() { return com::S_OK; }
  [[nodiscard]] virtual HRESULT OnThreadStartPlay() { return com::S_OK; }

  [[nodiscard]] HRESULT Active() override;
  [[nodiscard]] HRESULT Inactive() override;
  // For FillBuffer loops that wait: true once the stream is asked to stop.
  bool stopRequested() const { return thread_.StopRequested(); }

 private:
  void threadBody(const win::StopToken& stop);
  win::Worker thread_{"zpt-pin-stream"};
};

class SourceFilter : public BaseFilter {
 public:
  int pinCount() override { return int(streams_.size()); }
  BasePin* pin(int index) override { return streams_.at(std::size_t(index)).get(); }

 protected:
  explicit SourceFilter(const com::CLSID& clsid) : BaseFilter(clsid) {}
  std::vector<std::unique_ptr<SourceStream>> streams_;
};

}  // namespace media
