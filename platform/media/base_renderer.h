// Base class for a renderer: one input pin; samples are shown when the clock reaches their start
// time (at once without a clock or without times); in pause the first sample is shown and held.
// End of stream while running posts EC_COMPLETE.
#pragma once

#include <condition_variable>
#include <mutex>

#include "media/base_filter.h"

namespace media {

class BaseRenderer;

class RendererInputPin : public BaseInputPin {
 public:
  explicit RendererInputPin(BaseRenderer* r);
  [[nodiscard]] HRESULT CheckMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT SetMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT Receive(IMediaSample* sample) override;
  [[nodiscard]] HRESULT EndOfStream() override;
  [[nodiscard]] HRESULT BeginFlush() override;
  [[nodiscard]] HRESULT EndFlush() override;
  [[nodiscard]] HRESULT CompleteConnect(IPin* peer) override;
  void BreakConnect() override;
  [[nodiscard]] HRESULT GetMediaType(int position, MediaType* mt) override;

 private:
  BaseRenderer* owner_;
};

class BaseRenderer : public BaseFilter {
 public:
  int pinCount() override { return 1; }
  BasePin* pin(int index) override { return index == 0 ? &input_ : nullptr; }
  [[nodiscard]] HRESULT Stop() override;
  [[nodiscard]] HRESULT Pause() override;
  [[nodiscard]] HRESULT Run(REFERENCE_TIME start) override;
  // Intermediate in pause until a sample (or end of stream) has arrived.
  [[nodiscard]] HRESULT GetState(DWORD timeoutMs, FILTER_STATE* state) override;

  [[nodiscard]] virtual HRESULT CheckMediaType(const MediaType& mt) = 0;
  [[nodiscard]] virtual HRESULT SetMediaType(const MediaType& mt) {
    (void)mt;
    return com::S_OK;
  }
  [[nodiscard]] virtual HRESULT DoRenderSample(IMediaSample* sample) = 0;
  // The types offered for a connection, if any.
  [[nodiscard]] virtual HRESULT GetMediaType(int, MediaType*) { return com::S_FALSE; }
  virtual void OnConnected() {}
  virtual void OnDisconnected() {}
  virtual void OnStopStreaming() {}
  // End of stream has arrived and the last sample's time has passed; before EC_COMPLETE.
  virtual void OnEndOfStream() {}

  RendererInputPin& input() { return input_; }
  std::uint64_t renderedCount() const { return rendered_.load(); }

 protected:
  explicit BaseRenderer(const com::CLSID& clsid);

 private:
  friend class RendererInputPin;
  void wakeAll();
  [[nodiscard]] HRESULT receive(IMediaSample* sample);
  [[nodiscard]] HRESULT endOfStream();
  void beginFlush();
  void endFlush();
  // Waits until the sample is due; false when the wait was broken (stop, flush).
  bool waitUntilDue(std::unique_lock<std::mutex>& lock, IMediaSample* sample);
  // Waits until the clock reaches stream time t; false when stopped or flushed meanwhile.
  bool waitUntilStreamTime(std::unique_lock<std::mutex>& lock, REFERENCE_TIME t);
  REFERENCE_TIME lastEnd_ = 0;  // stream time where the last sample ends
  bool haveEnd_ = false;

  RendererInputPin input_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool haveSample_ = false;  // a sample (or end of stream) arrived since stop/flush
  bool eos_ = false;
  bool completeSent_ = false;
  bool flushing_ = false;
  std::mutex renderMutex_;  // one DoRenderSample at a time
  std::atomic<std::uint64_t> rendered_{0};
};

}  // namespace media
