// "AVI Splitter": reads the container through the upstream IAsyncReader with libavformat and
// pushes each stream's packets out of its own pin. A reader thread fills one bounded queue per
// pin and each pin delivers from its queue on its own thread, so a renderer holding a sample in
// pause never starves the other stream. Offers IMediaSeeking (media time and frames) and rate.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "media/base_filter.h"
#include "media/graph_interfaces.h"
#include "win/worker.h"

struct AVFormatContext;
struct AVIOContext;
struct AVPacket;

namespace media {

class AviSplitter;

class SplitterInputPin : public BasePin {
 public:
  explicit SplitterInputPin(AviSplitter* owner);
  [[nodiscard]] HRESULT CheckMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT CompleteConnect(IPin* peer) override;
  void BreakConnect() override;

 private:
  AviSplitter* owner_;
};

class SplitterOutputPin : public BaseOutputPin {
 public:
  SplitterOutputPin(AviSplitter* owner, std::u16string name, int streamIndex, MediaType mt, LONG bufferSize);
  [[nodiscard]] HRESULT CheckMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT GetMediaType(int position, MediaType* mt) override;
  [[nodiscard]] HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) override;
  [[nodiscard]] HRESULT Active() override;
  [[nodiscard]] HRESULT Inactive() override;

  int streamIndex() const { return stream_; }
  // The reader's side: waits while the queue is full; false when stopping.
  bool push(AVPacket* packet);
  void pushEnd();
  void clearQueue();
  [[nodiscard]] bool startDelivery();
  void stopDelivery();
  void waitDelivery() { thread_.Stop(std::chrono::milliseconds(5000)); }

 private:
  void deliveryBody();
  AviSplitter* owner_;
  int stream_;
  MediaType type_;
  LONG bufferSize_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<AVPacket*> queue_;  // null marks the end of the stream
  bool stopping_ = false;
  win::Worker thread_{"zpt-avi-deliver"};
};

class AviSplitter : public BaseFilter, public IMediaSeeking {
 public:
  AviSplitter();
  ~AviSplitter() override;
  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** out) override { return BaseFilter::QueryInterface(iid, out); }
  ULONG AddRef() override { return BaseFilter::AddRef(); }
  ULONG Release() override { return BaseFilter::Release(); }

  int pinCount() override;
  BasePin* pin(int index) override;
  [[nodiscard]] HRESULT Stop() override;
  [[nodiscard]] HRESULT Pause() override;

  [[nodiscard]] HRESULT GetCapabilities(DWORD* caps) override;
  [[nodiscard]] HRESULT IsFormatSupported(const GUID* format) override;
  [[nodiscard]] HRESULT SetTimeFormat(const GUID* format) override;
  [[nodiscard]] HRESULT GetTimeFormat(GUID* format) override;
  [[nodiscard]] HRESULT GetDuration(LONGLONG* duration) override;
  [[nodiscard]] HRESULT GetStopPosition(LONGLONG* stop) override;
  [[nodiscard]] HRESULT GetCurrentPosition(LONGLONG* current) override;
  [[nodiscard]] HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
  [[nodiscard]] HRESULT SetRate(double rate) override;
  [[nodiscard]] HRESULT GetRate(double* rate) override;

  // libavformat's I/O callbacks.
  int ioRead(std::uint8_t* buf, int size);
  std::int64_t ioSeek(std::int64_t offset, int whence);

 protected:
  [[nodiscard]] HRESULT queryExtra(REFIID iid, void** out) override;

 private:
  friend class SplitterInputPin;
  friend class SplitterOutputPin;
  [[nodiscard]] HRESULT open(IAsyncReader* reader);
  [[nodiscard]] HRESULT openFormat();
  void closeFormat();
  REFERENCE_TIME scanDuration();
  void close();
  [[nodiscard]] HRESULT startStreaming();
  void stopStreaming(bool flush);
  void readerBody(const win::StopToken& stop);
  void noteDelivered(REFERENCE_TIME absolute);
  LONGLONG toFormat(REFERENCE_TIME t) const;
  REFERENCE_TIME fromFormat(LONGLONG v) const;

  SplitterInputPin input_;
  std::vector<std::unique_ptr<SplitterOutputPin>> outputs_;  // hidden, not freed, once the input goes
  com::ComPtr<IAsyncReader> reader_;
  AVFormatContext* format_ = nullptr;
  AVIOContext* io_ = nullptr;
  LONGLONG readPos_ = 0, fileSize_ = 0;
  REFERENCE_TIME duration_ = 0;
  double fps_ = 0;
  int videoStream_ = -1;

  std::mutex seekMutex_;  // position, rate and the reader thread's start and stop
  REFERENCE_TIME segmentStart_ = 0;
  std::atomic<REFERENCE_TIME> lastDelivered_{0};
  double rate_ = 1.0;
  GUID timeFormat_;
  bool streaming_ = false;
  win::Worker reader_thread_{"zpt-avi-read"};
};

}  // namespace media
