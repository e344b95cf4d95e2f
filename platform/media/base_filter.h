// Base classes for filters and their pins: connection with media-type negotiation, allocator
// negotiation on output pins, state changes, and events posted to the graph.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "com/object.h"
#include "com/ptr.h"
#include "media/codes.h"
#include "media/filter_interfaces.h"

namespace media {

class BaseFilter;

// Pins live as long as their filter and count references on it.
class BasePin : public IPin {
 public:
  BasePin(BaseFilter* filter, std::u16string name, PIN_DIRECTION dir);
  virtual ~BasePin() = default;

  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;

  [[nodiscard]] HRESULT Connect(IPin* receive, const MediaType* mt) override;
  [[nodiscard]] HRESULT ReceiveConnection(IPin* connector, const MediaType* mt) override;
  [[nodiscard]] HRESULT Disconnect() override;
  [[nodiscard]] HRESULT ConnectedTo(IPin** pin) override;
  [[nodiscard]] HRESULT ConnectionMediaType(MediaType* mt) override;
  [[nodiscard]] HRESULT QueryPinInfo(PIN_INFO* info) override;
  [[nodiscard]] HRESULT QueryDirection(PIN_DIRECTION* dir) override;
  [[nodiscard]] HRESULT QueryId(com::BSTR* id) override;
  [[nodiscard]] HRESULT QueryAccept(const MediaType* mt) override;
  [[nodiscard]] HRESULT EnumMediaTypes(IEnumMediaTypes** types) override;
  [[nodiscard]] HRESULT EndOfStream() override { return com::S_OK; }
  [[nodiscard]] HRESULT BeginFlush() override { return com::S_OK; }
  [[nodiscard]] HRESULT EndFlush() override { return com::S_OK; }
  [[nodiscard]] HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

  // What derived pins decide.
  [[nodiscard]] virtual HRESULT CheckMediaType(const MediaType& mt) = 0;
  // The preferred types in order; S_FALSE past the last.
  [[nodiscard]] virtual HRESULT GetMediaType(int position, MediaType* mt);
  [[nodiscard]] virtual HRESULT SetMediaType(const MediaType& mt);
  [[nodiscard]] virtual HRESULT CompleteConnect(IPin* peer);
  virtual void BreakConnect() {}
  // Called on Stop -> Pause and on Pause/Run -> Stop, only while connected, under the filter lock.
  [[nodiscard]] virtual HRESULT Active() { return com::S_OK; }
  [[nodiscard]] virtual HRESULT Inactive() { return com::S_OK; }

  bool isConnected() const { return peer_ != nullptr; }
  IPin* peer() const { return peer_.get(); }
  const MediaType& mediaType() const { return mt_; }
  const std::u16string& name() const { return name_; }
  PIN_DIRECTION direction() const { return dir_; }
  BaseFilter* filter() const { return filter_; }
  double segmentRate() const { return rate_; }
  REFERENCE_TIME segmentStart() const { return segStart_; }
  // Hidden pins are kept alive (peers may hold them) but no longer enumerated.
  bool hidden = false;

 protected:
  [[nodiscard]] virtual HRESULT queryPinExtra(REFIID, void**) { return com::E_NOINTERFACE; }
  [[nodiscard]] HRESULT attemptConnection(IPin* receive, const MediaType& mt);
  [[nodiscard]] HRESULT tryTypes(IPin* receive, IEnumMediaTypes* types, const MediaType* partial);

  BaseFilter* filter_;
  std::u16string name_;
  PIN_DIRECTION dir_;
  com::ComPtr<IPin> peer_;
  MediaType mt_;
  REFERENCE_TIME segStart_ = 0, segStop_ = 0;
  double rate_ = 1.0;
};

// An output pin that delivers samples from an allocator it agrees with the input pin.
class BaseOutputPin : public BasePin {
 public:
  BaseOutputPin(BaseFilter* filter, std::u16string name) : BasePin(filter, std::move(name), PINDIR_OUTPUT) {}
  [[nodiscard]] HRESULT CompleteConnect(IPin* peer) override;
  void BreakConnect() override;
  [[nodiscard]] HRESULT Active() override;
  [[nodiscard]] HRESULT Inactive() override;

  // The buffers this pin wants; props holds the input pin's wishes on entry.
  [[nodiscard]] virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* props) = 0;

  [[nodiscard]] HRESULT GetDeliveryBuffer(IMediaSample** sample);
  [[nodiscard]] HRESULT Deliver(IMediaSample* sample);
  [[nodiscard]] HRESULT DeliverEndOfStream();
  [[nodiscard]] HRESULT DeliverBeginFlush();
  [[nodiscard]] HRESULT DeliverEndFlush();
  [[nodiscard]] HRESULT DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);

 protected:
  [[nodiscard]] HRESULT decideAllocator(IMemInputPin* input);
  com::ComPtr<IMemInputPin> input_;
  com::ComPtr<IMemAllocator> allocator_;
};

// An input pin taking samples pushed by its peer.
class BaseInputPin : public BasePin, public IMemInputPin {
 public:
  BaseInputPin(BaseFilter* filter, std::u16string name) : BasePin(filter, std::move(name), PINDIR_INPUT) {}
  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** out) override { return BasePin::QueryInterface(iid, out); }
  ULONG AddRef() override { return BasePin::AddRef(); }
  ULONG Release() override { return BasePin::Release(); }

  [[nodiscard]] HRESULT GetAllocator(IMemAllocator** allocator) override;
  [[nodiscard]] HRESULT NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) override;
  [[nodiscard]] HRESULT GetAllocatorRequirements(ALLOCATOR_PROPERTIES* props) override;
  // Checks state, flushing and an attached type change; derived pins call this first.
  [[nodiscard]] HRESULT Receive(IMediaSample* sample) override;
  [[nodiscard]] HRESULT ReceiveCanBlock() override { return com::S_OK; }
  [[nodiscard]] HRESULT BeginFlush() override;
  [[nodiscard]] HRESULT EndFlush() override;
  void BreakConnect() override;

  bool isFlushing() const { return flushing_; }
  IMemAllocator* allocator() const { return allocator_.get(); }

 protected:
  [[nodiscard]] HRESULT queryPinExtra(REFIID iid, void** out) override;
  com::ComPtr<IMemAllocator> allocator_;
  std::atomic<bool> flushing_{false};
};

class BaseFilter : public com::Object<IBaseFilter> {
 public:
  [[nodiscard]] HRESULT GetClassID(com::CLSID* clsid) override;
  [[nodiscard]] HRESULT Stop() override;
  [[nodiscard]] HRESULT Pause() override;
  [[nodiscard]] HRESULT Run(REFERENCE_TIME start) override;
  [[nodiscard]] HRESULT GetState(DWORD timeoutMs, FILTER_STATE* state) override;
  [[nodiscard]] HRESULT SetSyncSource(IReferenceClock* clock) override;
  [[nodiscard]] HRESULT GetSyncSource(IReferenceClock** clock) override;
  [[nodiscard]] HRESULT EnumPins(IEnumPins** pins) override;
  [[nodiscard]] HRESULT FindPin(const char16_t* id, IPin** pin) override;
  [[nodiscard]] HRESULT QueryFilterInfo(FILTER_INFO* info) override;
  [[nodiscard]] HRESULT JoinFilterGraph(IFilterGraph* graph, const char16_t* name) override;

  virtual int pinCount() = 0;
  virtual BasePin* pin(int index) = 0;

  // Posts an event to the graph the filter is in (dropped when it is in none).
  [[nodiscard]] HRESULT notifyEvent(long code, LONG_PTR param1, LONG_PTR param2);
  [[nodiscard]] HRESULT notifyEventWithPayload(long code, const void* data, std::size_t size, LONG_PTR param2);

  FILTER_STATE state() const { return state_; }
  REFERENCE_TIME startTime() const { return start_; }
  com::ComPtr<IReferenceClock> clock();
  std::recursive_mutex& stateLock() { return lock_; }
  IFilterGraph* graph() const { return graph_; }

 protected:
  explicit BaseFilter(const com::CLSID& clsid) : clsid_(clsid) {}

  std::recursive_mutex lock_;  // state and connections; streaming threads never take it
  std::atomic<FILTER_STATE> state_{State_Stopped};
  std::atomic<REFERENCE_TIME> start_{0};  // read by streaming threads

 private:
  com::CLSID clsid_;
  std::mutex clockMutex_;
  com::ComPtr<IReferenceClock> clock_;
  std::atomic<IFilterGraph*> graph_{nullptr};  // the graph holds the filter, not the other way round
  std::u16string name_;
};

// Copies a name into a fixed PIN_INFO / FILTER_INFO field.
void copyName(char16_t (&dst)[kMaxName], const std::u16string& src);

}  // namespace media
