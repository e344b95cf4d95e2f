#include "media/base_filter.h"

#include <algorithm>

#include "media/allocator.h"
#include "media/enumerators.h"
#include "media/graph_interfaces.h"

namespace media {

using namespace com;

void copyName(char16_t (&dst)[kMaxName], const std::u16string& src) {
  std::size_t n = std::min<std::size_t>(src.size(), kMaxName - 1);
  std::copy_n(src.data(), n, dst);
  dst[n] = 0;
}

// ---- BasePin

BasePin::BasePin(BaseFilter* filter, std::u16string name, PIN_DIRECTION dir)
    : filter_(filter), name_(std::move(name)), dir_(dir) {}

HRESULT BasePin::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IPin::iid) {
    *out = static_cast<IPin*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT h = queryPinExtra(iid, out);
  return *out ? S_OK : (FAILED(h) ? h : E_NOINTERFACE);
}
ULONG BasePin::AddRef() { return filter_->AddRef(); }
ULONG BasePin::Release() { return filter_->Release(); }

HRESULT BasePin::GetMediaType(int, MediaType*) { return S_FALSE; }
HRESULT BasePin::SetMediaType(const MediaType& mt) {
  mt_ = mt;
  return S_OK;
}
HRESULT BasePin::CompleteConnect(IPin*) { return S_OK; }

HRESULT BasePin::attemptConnection(IPin* receive, const MediaType& mt) {
  if (CheckMediaType(mt) != S_OK) return VFW_E_TYPE_NOT_ACCEPTED;
  peer_ = ComPtr<IPin>(receive);
  HRESULT h = SetMediaType(mt);
  if (SUCCEEDED(h)) h = receive->ReceiveConnection(this, &mt);
  if (SUCCEEDED(h)) {
    h = CompleteConnect(receive);
    if (SUCCEEDED(h)) return S_OK;
    receive->Disconnect();
  }
  BreakConnect();
  peer_.reset();
  mt_ = MediaType{};
  return FAILED(h) ? h : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT BasePin::tryTypes(IPin* receive, IEnumMediaTypes* types, const MediaType* partial) {
  if (!types) return VFW_E_NO_ACCEPTABLE_TYPES;
  MediaType* mt = nullptr;
  HRESULT last = VFW_E_NO_ACCEPTABLE_TYPES;
  while (types->Next(1, &mt, nullptr) == S_OK) {
    std::unique_ptr<MediaType> own(mt);
    if (partial && !own->matchesPartial(*partial)) continue;
    HRESULT h = attemptConnection(receive, *own);
    if (SUCCEEDED(h)) return S_OK;
    last = h;
  }
  return last;
}

HRESULT BasePin::Connect(IPin* receive, const MediaType* mt) {
  if (!receive) return E_POINTER;
  std::lock_guard lock(filter_->stateLock());
  if (peer_) return VFW_E_ALREADY_CONNECTED;
  if (filter_->state() != State_Stopped) return VFW_E_NOT_STOPPED;
  if (directionOf(receive) == dir_) return VFW_E_INVALID_DIRECTION;
  bool complete = mt && mt->majortype != GUID_NULL && mt->subtype != GUID_NULL && mt->formattype != GUID_NULL;
  if (complete) return attemptConnection(receive, *mt);
  ComPtr<IEnumMediaTypes> mine, theirs;
  EnumMediaTypes(mine.put());
  if (SUCCEEDED(tryTypes(receive, mine.get(), mt))) return S_OK;
  receive->EnumMediaTypes(theirs.put());
  if (SUCCEEDED(tryTypes(receive, theirs.get(), mt))) return S_OK;
  return VFW_E_NO_ACCEPTABLE_TYPES;
}

HRESULT BasePin::ReceiveConnection(IPin* connector, const MediaType* mt) {
  if (!connector || !mt) return E_POINTER;
  std::lock_guard lock(filter_->stateLock());
  if (peer_) return VFW_E_ALREADY_CONNECTED;
  if (filter_->state() != State_Stopped) return VFW_E_NOT_STOPPED;
  if (directionOf(connector) == dir_) return VFW_E_INVALID_DIRECTION;
  if (CheckMediaType(*mt) != S_OK) return VFW_E_TYPE_NOT_ACCEPTED;
  peer_ = ComPtr<IPin>(connector);
  HRESULT h = SetMediaType(*mt);
  if (SUCCEEDED(h)) h = CompleteConnect(connector);
  if (FAILED(h)) {
    BreakConnect();
    peer_.reset();
    mt_ = MediaType{};
  }
  return h;
}

HRESULT BasePin::Disconnect() {
  std::lock_guard lock(filter_->stateLock());
  if (filter_->state() != State_Stopped) return VFW_E_NOT_STOPPED;
  if (!peer_) return S_FALSE;
  BreakConnect();
  peer_.reset();
  mt_ = MediaType{};
  return S_OK;
}

HRESULT BasePin::ConnectedTo(IPin** pin) {
  if (!pin) return E_POINTER;
  std::lock_guard lock(filter_->stateLock());
  *pin = nullptr;
  if (!peer_) return VFW_E_NOT_CONNECTED;
  return peer_.copyTo(pin);
}

HRESULT BasePin::ConnectionMediaType(MediaType* mt) {
  if (!mt) return E_POINTER;
  std::lock_guard lock(filter_->stateLock());
  if (!peer_) {
    *mt = MediaType{};
    return VFW_E_NOT_CONNECTED;
  }
  *mt = mt_;
  return S_OK;
}

HRESULT BasePin::QueryPinInfo(PIN_INFO* info) {
  if (!info) return E_POINTER;
  info->pFilter = filter_;
  filter_->AddRef();
  info->dir = dir_;
  copyName(info->achName, name_);
  return S_OK;
}

HRESULT BasePin::QueryDirection(PIN_DIRECTION* dir) {
  if (!dir) return E_POINTER;
  *dir = dir_;
  return S_OK;
}

HRESULT BasePin::QueryId(BSTR* id) {
  if (!id) return E_POINTER;
  *id = SysAllocStringLen(name_.data(), unsigned(name_.size()));
  return *id ? S_OK : E_OUTOFMEMORY;
}

HRESULT BasePin::QueryAccept(const MediaType* mt) {
  if (!mt) return E_POINTER;
  return CheckMediaType(*mt) == S_OK ? S_OK : S_FALSE;
}

HRESULT BasePin::EnumMediaTypes(IEnumMediaTypes** types) {
  if (!types) return E_POINTER;
  std::vector<MediaType> list;
  for (int i = 0; i < 64; ++i) {
    MediaType mt;
    if (GetMediaType(i, &mt) != S_OK) break;
    list.push_back(std::move(mt));
  }
  *types = new MediaTypeEnum(std::move(list));
  return S_OK;
}

HRESULT BasePin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  segStart_ = start;
  segStop_ = stop;
  rate_ = rate > 0 ? rate : 1.0;
  return S_OK;
}

// ---- BaseOutputPin

HRESULT BaseOutputPin::CompleteConnect(IPin* peer) {
  ComPtr<IMemInputPin> input = queryInterface<IMemInputPin>(peer);
  if (!input) return E_NOINTERFACE;
  HRESULT h = decideAllocator(input.get());
  if (FAILED(h)) return h;
  input_ = input;
  return S_OK;
}

HRESULT BaseOutputPin::decideAllocator(IMemInputPin* input) {
  ALLOCATOR_PROPERTIES wish;
  input->GetAllocatorRequirements(&wish);
  ComPtr<IMemAllocator> alloc;
  if (SUCCEEDED(input->GetAllocator(alloc.put())) && alloc) {
    ALLOCATOR_PROPERTIES props = wish;
    if (SUCCEEDED(DecideBufferSize(alloc.get(), &props)) && SUCCEEDED(input->NotifyAllocator(alloc.get(), FALSE))) {
      allocator_ = alloc;
      return S_OK;
    }
  }
  alloc = makeObject<MemAllocator>();
  ALLOCATOR_PROPERTIES props = wish;
  HRESULT h = DecideBufferSize(alloc.get(), &props);
  if (FAILED(h)) return h;
  h = input->NotifyAllocator(alloc.get(), FALSE);
  if (FAILED(h)) return h;
  allocator_ = alloc;
  return S_OK;
}

void BaseOutputPin::BreakConnect() {
  if (allocator_) allocator_->Decommit();
  allocator_.reset();
  input_.reset();
}

HRESULT BaseOutputPin::Active() { return allocator_ ? allocator_->Commit() : VFW_E_NO_ALLOCATOR; }
HRESULT BaseOutputPin::Inactive() { return allocator_ ? allocator_->Decommit() : S_OK; }

HRESULT BaseOutputPin::GetDeliveryBuffer(IMediaSample** sample) {
  if (!allocator_) return VFW_E_NO_ALLOCATOR;
  return allocator_->GetBuffer(sample, nullptr, nullptr, 0);
}
HRESULT BaseOutputPin::Deliver(IMediaSample* sample) {
  if (!input_) return VFW_E_NOT_CONNECTED;
  return input_->Receive(sample);
}
HRESULT BaseOutputPin::DeliverEndOfStream() { return peer_ ? peer_->EndOfStream() : VFW_E_NOT_CONNECTED; }
HRESULT BaseOutputPin::DeliverBeginFlush() { return peer_ ? peer_->BeginFlush() : VFW_E_NOT_CONNECTED; }
HRESULT BaseOutputPin::DeliverEndFlush() { return peer_ ? peer_->EndFlush() : VFW_E_NOT_CONNECTED; }
HRESULT BaseOutputPin::DeliverNewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  NewSegment(start, stop, rate);
  return peer_ ? peer_->NewSegment(start, stop, rate) : VFW_E_NOT_CONNECTED;
}

// ---- BaseInputPin

HRESULT BaseInputPin::queryPinExtra(REFIID iid, void** out) {
  if (iid == IMemInputPin::iid) {
    *out = static_cast<IMemInputPin*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

HRESULT BaseInputPin::GetAllocator(IMemAllocator** allocator) {
  if (!allocator) return E_POINTER;
  std::lock_guard lock(filter_->stateLock());
  if (!allocator_) allocator_ = makeObject<MemAllocator>();
  return allocator_.copyTo(allocator);
}

HRESULT BaseInputPin::NotifyAllocator(IMemAllocator* allocator, BOOL) {
  if (!allocator) return E_POINTER;
  std::lock_guard lock(filter_->stateLock());
  allocator_ = ComPtr<IMemAllocator>(allocator);
  return S_OK;
}

HRESULT BaseInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES*) { return E_NOTIMPL; }

HRESULT BaseInputPin::Receive(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  if (filter_->state() == State_Stopped) return VFW_E_WRONG_STATE;
  if (flushing_) return S_FALSE;
  MediaType* changed = nullptr;
  if (sample->GetMediaType(&changed) == S_OK && changed) {
    std::unique_ptr<MediaType> own(changed);
    if (CheckMediaType(*own) != S_OK) return VFW_E_INVALIDMEDIATYPE;
    SetMediaType(*own);
  }
  return S_OK;
}

HRESULT BaseInputPin::BeginFlush() {
  flushing_ = true;
  return S_OK;
}
HRESULT BaseInputPin::EndFlush() {
  flushing_ = false;
  return S_OK;
}
void BaseInputPin::BreakConnect() { allocator_.reset(); }

// ---- BaseFilter

HRESULT BaseFilter::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = clsid_;
  return S_OK;
}

HRESULT BaseFilter::Stop() {
  std::lock_guard lock(lock_);
  HRESULT result = S_OK;
  if (state_ != State_Stopped) {
    state_ = State_Stopped;
    for (int i = 0; i < pinCount(); ++i) {
      BasePin* p = pin(i);
      if (p->isConnected()) {
        HRESULT h = p->Inactive();
        if (FAILED(h) && SUCCEEDED(result)) result = h;
      }
    }
  }
  return result;
}

HRESULT BaseFilter::Pause() {
  std::lock_guard lock(lock_);
  if (state_ == State_Stopped) {
    for (int i = 0; i < pinCount(); ++i) {
      BasePin* p = pin(i);
      if (p->isConnected()) {
        HRESULT h = p->Active();
        if (FAILED(h)) return h;
      }
    }
  }
  state_ = State_Paused;
  return S_OK;
}

HRESULT BaseFilter::Run(REFERENCE_TIME start) {
  std::lock_guard lock(lock_);
  if (state_ == State_Stopped) {
    HRESULT h = Pause();
    if (FAILED(h)) return h;
  }
  start_ = start;
  state_ = State_Running;
  return S_OK;
}

HRESULT BaseFilter::GetState(DWORD, FILTER_STATE* state) {
  if (!state) return E_POINTER;
  *state = state_;
  return S_OK;
}

HRESULT BaseFilter::SetSyncSource(IReferenceClock* clock) {
  std::lock_guard lock(clockMutex_);
  clock_ = ComPtr<IReferenceClock>(clock);
  return S_OK;
}

HRESULT BaseFilter::GetSyncSource(IReferenceClock** clock) {
  if (!clock) return E_POINTER;
  std::lock_guard lock(clockMutex_);
  return clock_.copyTo(clock);
}

ComPtr<IReferenceClock> BaseFilter::clock() {
  std::lock_guard lock(clockMutex_);
  return clock_;
}

HRESULT BaseFilter::EnumPins(IEnumPins** pins) {
  if (!pins) return E_POINTER;
  std::lock_guard lock(lock_);
  std::vector<ComPtr<IPin>> list;
  for (int i = 0; i < pinCount(); ++i)
    if (!pin(i)->hidden) list.emplace_back(static_cast<IPin*>(pin(i)));
  *pins = new PinEnum(std::move(list));
  return S_OK;
}

HRESULT BaseFilter::FindPin(const char16_t* id, IPin** out) {
  if (!id || !out) return E_POINTER;
  std::lock_guard lock(lock_);
  *out = nullptr;
  for (int i = 0; i < pinCount(); ++i) {
    BasePin* p = pin(i);
    if (!p->hidden && p->name() == id) {
      *out = p;
      p->AddRef();
      return S_OK;
    }
  }
  return VFW_E_NOT_FOUND;
}

HRESULT BaseFilter::QueryFilterInfo(FILTER_INFO* info) {
  if (!info) return E_POINTER;
  std::lock_guard lock(lock_);
  copyName(info->achName, name_);
  info->pGraph = graph_.load();
  if (info->pGraph) info->pGraph->AddRef();
  return S_OK;
}

HRESULT BaseFilter::JoinFilterGraph(IFilterGraph* graph, const char16_t* name) {
  std::lock_guard lock(lock_);
  graph_ = graph;
  name_ = name ? name : u"";
  return S_OK;
}

HRESULT BaseFilter::notifyEvent(long code, LONG_PTR p1, LONG_PTR p2) {
  IFilterGraph* g = graph_.load();
  auto sink = queryInterface<IMediaEventSink>(g);
  return sink ? sink->Notify(code, p1, p2) : E_NOTIMPL;
}

HRESULT BaseFilter::notifyEventWithPayload(long code, const void* data, std::size_t size, LONG_PTR p2) {
  IFilterGraph* g = graph_.load();
  auto sink = queryInterface<IMediaEventSink>(g);
  return sink ? sink->NotifyWithPayload(code, data, size, p2) : E_NOTIMPL;
}

}  // namespace media
