#include "media/filter_graph.h"

#include <algorithm>
#include <cstring>

#include "com/creation.h"
#include "media/class_ids.h"
#include "media/codes.h"
#include "media/enumerators.h"
#include "media/system_clock.h"

namespace media {

using namespace com;

namespace {
constexpr int kMaxConnectDepth = 3;

bool hasOutputPins(IBaseFilter* f) {
  for (auto& p : pinsOf(f))
    if (directionOf(p.get()) == PINDIR_OUTPUT) return true;
  return false;
}
bool hasConnectedInput(IBaseFilter* f) {
  for (auto& p : pinsOf(f)) {
    ComPtr<IPin> peer;
    if (directionOf(p.get()) == PINDIR_INPUT && SUCCEEDED(p->ConnectedTo(peer.put()))) return true;
  }
  return false;
}
ComPtr<IBaseFilter> filterOfPin(IPin* pin) {
  PIN_INFO info{};
  if (!pin || FAILED(pin->QueryPinInfo(&info))) return {};
  return ComPtr<IBaseFilter>::adopt(info.pFilter);
}
bool isConnected(IPin* pin) {
  ComPtr<IPin> peer;
  return SUCCEEDED(pin->ConnectedTo(peer.put()));
}
}  // namespace

FilterGraph::FilterGraph() : timeFormat_(TIME_FORMAT_MEDIA_TIME) {}

FilterGraph::~FilterGraph() {
  (void)Stop();  // going away: whatever a filter says, the graph is taken apart
  std::vector<Entry> all;
  {
    std::lock_guard lock(mutex_);
    all.swap(filters_);
  }
  for (auto& e : all) {
    for (auto& p : pinsOf(e.filter.get())) {
      ComPtr<IPin> peer;
      if (SUCCEEDED(p->ConnectedTo(peer.put()))) {
        peer->Disconnect();
        p->Disconnect();
      }
    }
    e.filter->SetSyncSource(nullptr);  // a filter that is the clock would otherwise hold itself
    e.filter->JoinFilterGraph(nullptr, nullptr);
  }
  clock_.reset();
}

std::vector<ComPtr<IBaseFilter>> FilterGraph::filterList() {
  std::lock_guard lock(mutex_);
  std::vector<ComPtr<IBaseFilter>> list;
  for (auto& e : filters_) list.push_back(e.filter);
  return list;
}

// ---- building

HRESULT FilterGraph::AddFilter(IBaseFilter* filter, const char16_t* name) {
  if (!filter) return E_POINTER;
  std::lock_guard lock(mutex_);
  for (auto& e : filters_)
    if (e.filter.get() == filter) return VFW_E_DUPLICATE_NAME;
  std::u16string n = name ? name : u"";
  HRESULT result = S_OK;
  auto taken = [&](const std::u16string& s) {
    return std::any_of(filters_.begin(), filters_.end(), [&](const Entry& e) { return e.name == s; });
  };
  if (taken(n)) {
    result = VFW_S_DUPLICATE_NAME;
    for (int i = 1; i < 10000; ++i) {
      std::u16string candidate = n + u" " + toUtf16(std::to_string(i));
      if (!taken(candidate)) {
        n = candidate;
        break;
      }
    }
  }
  HRESULT h = filter->JoinFilterGraph(this, n.c_str());
  if (FAILED(h)) return h;
  filters_.push_back({ComPtr<IBaseFilter>(filter), n});
  if (clock_) filter->SetSyncSource(clock_.get());
  return result;
}

HRESULT FilterGraph::RemoveFilter(IBaseFilter* filter) {
  if (!filter) return E_POINTER;
  ComPtr<IBaseFilter> keep;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(filters_.begin(), filters_.end(), [&](const Entry& e) { return e.filter.get() == filter; });
    if (it == filters_.end()) return VFW_E_NOT_FOUND;
    keep = it->filter;
    if (state_ != State_Stopped) filter->Stop();
    for (auto& p : pinsOf(filter)) {
      ComPtr<IPin> peer;
      if (SUCCEEDED(p->ConnectedTo(peer.put()))) {
        peer->Disconnect();
        p->Disconnect();
      }
    }
    filters_.erase(it);
    if (clock_ && sameObject(clock_.get(), filter)) {
      // The clock's owner leaves: the next run picks a clock again.
      clock_.reset();
      clockChosen_ = false;
      for (auto& e : filters_) e.filter->SetSyncSource(nullptr);
    }
  }
  keep->SetSyncSource(nullptr);
  keep->JoinFilterGraph(nullptr, nullptr);
  return S_OK;
}

HRESULT FilterGraph::EnumFilters(IEnumFilters** out) {
  if (!out) return E_POINTER;
  *out = new FilterEnum(filterList());
  return S_OK;
}

HRESULT FilterGraph::FindFilterByName(const char16_t* name, IBaseFilter** out) {
  if (!name || !out) return E_POINTER;
  std::lock_guard lock(mutex_);
  *out = nullptr;
  for (auto& e : filters_)
    if (e.name == name) return e.filter.copyTo(out);
  return VFW_E_NOT_FOUND;
}

HRESULT FilterGraph::ConnectDirect(IPin* out, IPin* in, const MediaType* mt) {
  if (!out || !in) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (state_ != State_Stopped) return VFW_E_NOT_STOPPED;
  if (directionOf(out) != PINDIR_OUTPUT || directionOf(in) != PINDIR_INPUT) return VFW_E_INVALID_DIRECTION;
  return out->Connect(in, mt);
}

HRESULT FilterGraph::Disconnect(IPin* pin) {
  if (!pin) return E_POINTER;
  return pin->Disconnect();
}

HRESULT FilterGraph::connectVia(IPin* out, IPin* in, int depth) {
  if (SUCCEEDED(out->Connect(in, nullptr))) return S_OK;
  if (depth >= kMaxConnectDepth) return VFW_E_CANNOT_CONNECT;
  ComPtr<IBaseFilter> outFilter = filterOfPin(out), inFilter = filterOfPin(in);
  for (auto& f : filterList()) {
    if (f == outFilter || f == inFilter) continue;
    for (auto& fin : pinsOf(f.get())) {
      if (directionOf(fin.get()) != PINDIR_INPUT || isConnected(fin.get())) continue;
      if (FAILED(out->Connect(fin.get(), nullptr))) continue;
      for (auto& fout : pinsOf(f.get())) {
        if (directionOf(fout.get()) != PINDIR_OUTPUT || isConnected(fout.get())) continue;
        if (SUCCEEDED(connectVia(fout.get(), in, depth + 1))) return S_OK;
      }
      out->Disconnect();
      fin->Disconnect();
    }
  }
  return VFW_E_CANNOT_CONNECT;
}

HRESULT FilterGraph::Connect(IPin* out, IPin* in) {
  if (!out || !in) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (state_ != State_Stopped) return VFW_E_NOT_STOPPED;
  if (directionOf(out) != PINDIR_OUTPUT || directionOf(in) != PINDIR_INPUT) return VFW_E_INVALID_DIRECTION;
  if (isConnected(out) || isConnected(in)) return VFW_E_ALREADY_CONNECTED;
  return connectVia(out, in, 0);
}

HRESULT FilterGraph::renderVia(IPin* out, int depth) {
  ComPtr<IBaseFilter> outFilter = filterOfPin(out);
  for (auto& f : filterList()) {
    if (f == outFilter) continue;
    for (auto& fin : pinsOf(f.get())) {
      if (directionOf(fin.get()) != PINDIR_INPUT || isConnected(fin.get())) continue;
      if (FAILED(out->Connect(fin.get(), nullptr))) continue;
      bool done = true;
      bool anyOutput = false;
      for (auto& fout : pinsOf(f.get())) {
        if (directionOf(fout.get()) != PINDIR_OUTPUT || isConnected(fout.get())) continue;
        anyOutput = true;
        done = depth < kMaxConnectDepth && SUCCEEDED(renderVia(fout.get(), depth + 1));
        break;  // one onward stream is enough for a transform
      }
      if (done || !anyOutput) return S_OK;
      out->Disconnect();
      fin->Disconnect();
    }
  }
  return VFW_E_CANNOT_RENDER;
}

HRESULT FilterGraph::Render(IPin* out) {
  if (!out) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (state_ != State_Stopped) return VFW_E_NOT_STOPPED;
  if (directionOf(out) != PINDIR_OUTPUT) return VFW_E_INVALID_DIRECTION;
  if (isConnected(out)) return VFW_E_ALREADY_CONNECTED;
  return renderVia(out, 0);
}

HRESULT FilterGraph::AddSourceFilter(const char16_t* fileName, const char16_t* filterName, IBaseFilter** out) {
  if (!fileName || !out) return E_POINTER;
  *out = nullptr;
  ComPtr<IBaseFilter> source;
  HRESULT h = createInstance(CLSID_AsyncReader, source);
  if (FAILED(h)) return h;
  auto file = source.As<IFileSourceFilter>();
  if (!file) return E_NOINTERFACE;
  h = file->Load(fileName, nullptr);
  if (FAILED(h)) return h;
  h = AddFilter(source.get(), filterName ? filterName : fileName);
  if (FAILED(h)) return h;
  *out = source.detach();
  return S_OK;
}

// ---- state

std::vector<ComPtr<IBaseFilter>> FilterGraph::filtersDownstreamFirst() {
  std::vector<ComPtr<IBaseFilter>> left = filterList(), order;
  // A filter goes after every filter its outputs feed; cycles cannot happen, but stay safe.
  while (!left.empty()) {
    bool moved = false;
    for (auto it = left.begin(); it != left.end();) {
      bool ready = true;
      for (auto& p : pinsOf(it->get())) {
        ComPtr<IPin> peer;
        if (directionOf(p.get()) != PINDIR_OUTPUT || FAILED(p->ConnectedTo(peer.put()))) continue;
        ComPtr<IBaseFilter> down = filterOfPin(peer.get());
        if (std::find(left.begin(), left.end(), down) != left.end()) ready = false;
      }
      if (ready) {
        order.push_back(*it);
        it = left.erase(it);
        moved = true;
      } else {
        ++it;
      }
    }
    if (!moved) {
      order.insert(order.end(), left.begin(), left.end());
      break;
    }
  }
  return order;
}

REFERENCE_TIME FilterGraph::clockNow() {
  REFERENCE_TIME t = 0;
  if (clock_) clock_->GetTime(&t);
  else t = monotonicNow();
  return t;
}

void FilterGraph::distributeClock() {
  if (!clockChosen_) SetDefaultSyncSource();
  for (auto& f : filterList()) f->SetSyncSource(clock_.get());
}

HRESULT FilterGraph::SetDefaultSyncSource() {
  std::lock_guard lock(mutex_);
  ComPtr<IReferenceClock> chosen;
  for (auto& f : filterList()) {
    chosen = f.As<IReferenceClock>();
    if (chosen) break;
  }
  if (!chosen) chosen = makeObject<SystemClock>();
  clock_ = chosen;
  clockChosen_ = true;
  return S_OK;
}

HRESULT FilterGraph::SetSyncSource(IReferenceClock* clock) {
  std::lock_guard lock(mutex_);
  clock_ = ComPtr<IReferenceClock>(clock);
  clockChosen_ = true;
  for (auto& f : filterList()) f->SetSyncSource(clock);
  return S_OK;
}

HRESULT FilterGraph::GetSyncSource(IReferenceClock** clock) {
  if (!clock) return E_POINTER;
  std::lock_guard lock(mutex_);
  return clock_.copyTo(clock);
}

HRESULT FilterGraph::Pause() {
  std::lock_guard lock(mutex_);
  if (state_ == State_Paused) return S_OK;
  if (state_ == State_Stopped) distributeClock();
  if (state_ == State_Running) pausedStreamTime_ = clockNow() - start_;
  else pausedStreamTime_ = 0;
  HRESULT result = S_OK;
  for (auto& f : filtersDownstreamFirst()) {
    HRESULT h = f->Pause();
    if (FAILED(h)) {
      result = h;
      break;
    }
  }
  if (FAILED(result)) {
    for (auto& f : filtersDownstreamFirst()) f->Stop();
    state_ = State_Stopped;
    return result;
  }
  state_ = State_Paused;
  return S_OK;
}

HRESULT FilterGraph::Run() {
  std::lock_guard lock(mutex_);
  if (state_ == State_Running) return S_OK;
  if (state_ == State_Stopped) {
    int renderers = 0;  // counted before taking the event lock: pins take their filter's lock
    for (auto& f : filterList())
      if (!hasOutputPins(f.get()) && hasConnectedInput(f.get())) ++renderers;
    {
      std::lock_guard ev(eventMutex_);
      renderers_ = renderers;
      completes_ = 0;
      completed_ = false;
    }
    HRESULT h = Pause();
    if (FAILED(h)) return h;
  }
  // A little head room so the first samples are not late by the time every filter runs.
  start_ = clockNow() - pausedStreamTime_ + 10'000 * 10;
  return Run(start_);
}

HRESULT FilterGraph::Run(REFERENCE_TIME start) {
  std::lock_guard lock(mutex_);
  if (state_ == State_Stopped) {
    HRESULT h = Pause();
    if (FAILED(h)) return h;
  }
  start_ = start;
  for (auto& f : filtersDownstreamFirst()) {
    HRESULT h = f->Run(start);
    if (FAILED(h)) {
      for (auto& g : filtersDownstreamFirst()) g->Stop();
      state_ = State_Stopped;
      return h;
    }
  }
  state_ = State_Running;
  return S_OK;
}

HRESULT FilterGraph::Stop() {
  std::lock_guard lock(mutex_);
  if (state_ == State_Running || state_ == State_Paused) base_ = positionNow();
  HRESULT result = S_OK;
  for (auto& f : filtersDownstreamFirst()) {
    HRESULT h = f->Stop();
    if (FAILED(h) && SUCCEEDED(result)) result = h;
  }
  state_ = State_Stopped;
  pausedStreamTime_ = 0;
  return result;
}

HRESULT FilterGraph::StopWhenReady() {
  Pause();
  OAFilterState s;
  GetState(1000, &s);
  return Stop();
}

HRESULT FilterGraph::GetState(DWORD timeoutMs, FILTER_STATE* state) {
  if (!state) return E_POINTER;
  FILTER_STATE mine;
  {
    std::lock_guard lock(mutex_);
    mine = state_;
  }
  *state = mine;
  HRESULT result = S_OK;
  for (auto& f : filterList()) {
    FILTER_STATE fs;
    HRESULT h = f->GetState(timeoutMs, &fs);
    if (h == VFW_S_STATE_INTERMEDIATE) result = h;
    else if (FAILED(h)) return h;
  }
  return result;
}

HRESULT FilterGraph::GetState(long timeoutMs, OAFilterState* state) {
  if (!state) return E_POINTER;
  FILTER_STATE s;
  HRESULT h = GetState(DWORD(timeoutMs < 0 ? 0x7FFFFFFF : timeoutMs), &s);
  *state = s;
  return h;
}

HRESULT FilterGraph::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_FilterGraph;
  return S_OK;
}

// ---- events

// The event, the completion it may bring and the window's notice become visible together: a
// host that saw the completion finds the notice already posted, and a window that hears of the
// event finds it queued. Posting only queues a message, so it is safe under the lock.
void FilterGraph::queueEvent(const Event& e, bool completes) {
  std::lock_guard lock(eventMutex_);
  events_.push_back(e);
  if (completes) {
    completed_ = true;
    completionCode_ = e.code;
  }
  // A window that is gone hears nothing; the event still waits for GetEvent.
  if (notifyWindow_ && !(notifyFlags_ & AM_MEDIAEVENT_NONOTIFY))
    (void)postToWindow(notifyWindow_, unsigned(notifyMessage_), 0, notifyInstance_);
  eventArrived_.notify_all();
}

HRESULT FilterGraph::Notify(long code, LONG_PTR p1, LONG_PTR p2) {
  if (code == EC_COMPLETE) {
    std::unique_lock lock(eventMutex_);
    if (defaultCompleteHandling_) {
      if (++completes_ < renderers_) return S_OK;
      lock.unlock();
      queueEvent({EC_COMPLETE, S_OK, 0}, true);
      return S_OK;
    }
  }
  queueEvent({code, p1, p2}, code == EC_ERRORABORT || code == EC_USERABORT);
  return S_OK;
}

HRESULT FilterGraph::NotifyWithPayload(long code, const void* data, std::size_t size, LONG_PTR p2) {
  if (!data && size) return E_POINTER;
  auto copy = std::make_unique<std::uint8_t[]>(size ? size : 1);
  if (size) std::memcpy(copy.get(), data, size);
  auto p1 = reinterpret_cast<LONG_PTR>(copy.get());
  {
    std::lock_guard lock(eventMutex_);
    payloads_[p1] = std::move(copy);
  }
  queueEvent({code, p1, p2});
  return S_OK;
}

HRESULT FilterGraph::GetEvent(long* code, LONG_PTR* p1, LONG_PTR* p2, long timeoutMs) {
  if (!code || !p1 || !p2) return E_POINTER;
  std::unique_lock lock(eventMutex_);
  auto ready = [&] { return !events_.empty(); };
  if (timeoutMs < 0) eventArrived_.wait(lock, ready);
  else if (!eventArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) return E_ABORT;
  Event e = events_.front();
  events_.pop_front();
  *code = e.code;
  *p1 = e.p1;
  *p2 = e.p2;
  return S_OK;
}

HRESULT FilterGraph::FreeEventParams(long, LONG_PTR p1, LONG_PTR) {
  std::unique_ptr<std::uint8_t[]> drop;
  std::lock_guard lock(eventMutex_);
  if (auto it = payloads_.find(p1); it != payloads_.end()) {
    drop = std::move(it->second);
    payloads_.erase(it);
  }
  return S_OK;
}

HRESULT FilterGraph::WaitForCompletion(long timeoutMs, long* code) {
  if (!code) return E_POINTER;
  *code = 0;
  std::unique_lock lock(eventMutex_);
  auto done = [&] { return completed_; };
  if (timeoutMs < 0) eventArrived_.wait(lock, done);
  else if (!eventArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), done)) return E_ABORT;
  *code = completionCode_;
  return S_OK;
}

HRESULT FilterGraph::CancelDefaultHandling(long code) {
  if (code != EC_COMPLETE) return S_FALSE;
  std::lock_guard lock(eventMutex_);
  defaultCompleteHandling_ = false;
  return S_OK;
}

HRESULT FilterGraph::RestoreDefaultHandling(long code) {
  if (code != EC_COMPLETE) return S_FALSE;
  std::lock_guard lock(eventMutex_);
  defaultCompleteHandling_ = true;
  return S_OK;
}

HRESULT FilterGraph::SetNotifyWindow(OAHWND window, long message, LONG_PTR instance) {
  std::lock_guard lock(eventMutex_);
  notifyWindow_ = window;
  notifyMessage_ = message;
  notifyInstance_ = instance;
  return S_OK;
}

HRESULT FilterGraph::SetNotifyFlags(long flags) {
  if (flags & ~AM_MEDIAEVENT_NONOTIFY) return E_INVALIDARG;
  std::lock_guard lock(eventMutex_);
  notifyFlags_ = flags;
  return S_OK;
}

HRESULT FilterGraph::GetNotifyFlags(long* flags) {
  if (!flags) return E_POINTER;
  std::lock_guard lock(eventMutex_);
  *flags = notifyFlags_;
  return S_OK;
}

// ---- seeking

ComPtr<IMediaSeeking> FilterGraph::seeker() {
  for (auto& f : filterList())
    if (auto s = f.As<IMediaSeeking>()) return s;
  return {};
}

LONGLONG FilterGraph::positionNow() {
  auto s = seeker();
  LONGLONG pos = base_;
  if (!clock_ && clockChosen_ && s && state_ != State_Stopped) {
    // No clock: the graph runs as fast as it can, so the position is what the source has sent.
    GUID saved = timeFormat_, media = TIME_FORMAT_MEDIA_TIME;
    s->SetTimeFormat(&media);
    s->GetCurrentPosition(&pos);
    s->SetTimeFormat(&saved);
  } else if (state_ == State_Running) {
    pos += LONGLONG(double(clockNow() - start_) * rate_);
  } else if (state_ == State_Paused) {
    pos += LONGLONG(double(pausedStreamTime_) * rate_);
  }
  LONGLONG duration = 0;
  if (s) {
    GUID saved = timeFormat_, media = TIME_FORMAT_MEDIA_TIME;
    s->SetTimeFormat(&media);
    if (SUCCEEDED(s->GetDuration(&duration)) && duration > 0) pos = std::min(pos, duration);
    s->SetTimeFormat(&saved);
  }
  return std::max<LONGLONG>(pos, 0);
}

HRESULT FilterGraph::GetCapabilities(DWORD* caps) {
  auto s = seeker();
  return s ? s->GetCapabilities(caps) : E_NOTIMPL;
}
HRESULT FilterGraph::IsFormatSupported(const GUID* format) {
  auto s = seeker();
  return s ? s->IsFormatSupported(format) : E_NOTIMPL;
}
HRESULT FilterGraph::SetTimeFormat(const GUID* format) {
  if (!format) return E_POINTER;
  auto s = seeker();
  if (!s) return E_NOTIMPL;
  HRESULT h = s->SetTimeFormat(format);
  if (SUCCEEDED(h)) timeFormat_ = *format;
  return h;
}
HRESULT FilterGraph::GetTimeFormat(GUID* format) {
  if (!format) return E_POINTER;
  *format = timeFormat_;
  return S_OK;
}
HRESULT FilterGraph::GetDuration(LONGLONG* d) {
  auto s = seeker();
  return s ? s->GetDuration(d) : E_NOTIMPL;
}
HRESULT FilterGraph::GetStopPosition(LONGLONG* stop) {
  auto s = seeker();
  return s ? s->GetStopPosition(stop) : E_NOTIMPL;
}

HRESULT FilterGraph::GetCurrentPosition(LONGLONG* current) {
  if (!current) return E_POINTER;
  std::lock_guard lock(mutex_);
  auto s = seeker();
  if (!s) return E_NOTIMPL;
  LONGLONG pos = positionNow();
  if (timeFormat_ == TIME_FORMAT_FRAME) {
    // The seeking filter converts: ask it for its own idea of a frame at this time.
    LONGLONG frames = 0;
    if (SUCCEEDED(s->GetCurrentPosition(&frames))) pos = frames;
  }
  *current = pos;
  return S_OK;
}

HRESULT FilterGraph::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) {
  std::lock_guard lock(mutex_);
  auto s = seeker();
  if (!s) return E_NOTIMPL;
  LONGLONG target = 0;
  DWORD how = currentFlags & AM_SEEKING_PositioningBitsMask;
  if (how != AM_SEEKING_NoPositioning) {
    if (!current) return E_POINTER;
    target = *current;
    if (how == AM_SEEKING_RelativePositioning) target += positionNow();
    if (target < 0) target = 0;
  }
  LONGLONG t = target;
  HRESULT h = s->SetPositions(how == AM_SEEKING_NoPositioning ? nullptr : &t,
                              how == AM_SEEKING_NoPositioning ? 0 : AM_SEEKING_AbsolutePositioning, stop, stopFlags);
  if (FAILED(h) || how == AM_SEEKING_NoPositioning) return h;
  {
    std::lock_guard ev(eventMutex_);
    completes_ = 0;
    completed_ = false;
  }
  if (timeFormat_ == TIME_FORMAT_FRAME) {
    // The filter works in frames; keep the graph's own clock in media time.
    GUID media = TIME_FORMAT_MEDIA_TIME;
    LONGLONG asTime = 0;
    s->SetTimeFormat(&media);
    s->GetCurrentPosition(&asTime);
    s->SetTimeFormat(&timeFormat_);
    base_ = asTime;
  } else {
    base_ = target;
  }
  pausedStreamTime_ = 0;
  if (state_ == State_Running) {
    start_ = clockNow() + 10'000 * 10;
    for (auto& f : filtersDownstreamFirst()) f->Run(start_);
  }
  return S_OK;
}

HRESULT FilterGraph::SetRate(double rate) {
  if (rate <= 0) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  auto s = seeker();
  if (!s) return E_NOTIMPL;
  LONGLONG now = positionNow();
  HRESULT h = s->SetRate(rate);
  if (FAILED(h)) return h;
  rate_ = rate;
  GUID saved = timeFormat_;
  GUID media = TIME_FORMAT_MEDIA_TIME;
  if (saved != media) s->SetTimeFormat(&media);
  timeFormat_ = media;
  h = SetPositions(&now, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);  // new segment, new rate
  if (saved != media) s->SetTimeFormat(&saved);
  timeFormat_ = saved;
  return h;
}

HRESULT FilterGraph::GetRate(double* rate) {
  if (!rate) return E_POINTER;
  *rate = rate_;
  return S_OK;
}

HRESULT FilterGraph::get_Duration(double* seconds) {
  if (!seconds) return E_POINTER;
  GUID media = TIME_FORMAT_MEDIA_TIME;
  auto s = seeker();
  if (!s) return E_NOTIMPL;
  GUID saved = timeFormat_;
  s->SetTimeFormat(&media);
  LONGLONG d = 0;
  HRESULT h = s->GetDuration(&d);
  s->SetTimeFormat(&saved);
  *seconds = double(d) / kUnitsPerSecond;
  return h;
}

HRESULT FilterGraph::put_CurrentPosition(double seconds) {
  LONGLONG t = LONGLONG(seconds * kUnitsPerSecond);
  GUID saved = timeFormat_, media = TIME_FORMAT_MEDIA_TIME;
  SetTimeFormat(&media);
  HRESULT h = SetPositions(&t, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
  SetTimeFormat(&saved);
  return h;
}

HRESULT FilterGraph::get_CurrentPosition(double* seconds) {
  if (!seconds) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (!seeker()) return E_NOTIMPL;
  *seconds = double(positionNow()) / kUnitsPerSecond;
  return S_OK;
}

HRESULT FilterGraph::get_StopTime(double* seconds) { return get_Duration(seconds); }

// ---- window, video and audio

template <class I, class F>
HRESULT FilterGraph::forward(F&& call) {
  for (auto& f : filterList())
    if (auto i = f.As<I>()) return call(i.get());
  return E_NOINTERFACE;
}

#define ZPT_FORWARD(I, expr) return forward<I>([&](I* p) { return p->expr; })
HRESULT FilterGraph::put_Owner(OAHWND o) { ZPT_FORWARD(IVideoWindow, put_Owner(o)); }
HRESULT FilterGraph::get_Owner(OAHWND* o) { ZPT_FORWARD(IVideoWindow, get_Owner(o)); }
HRESULT FilterGraph::put_WindowStyle(long s) { ZPT_FORWARD(IVideoWindow, put_WindowStyle(s)); }
HRESULT FilterGraph::get_WindowStyle(long* s) { ZPT_FORWARD(IVideoWindow, get_WindowStyle(s)); }
HRESULT FilterGraph::put_Visible(long v) { ZPT_FORWARD(IVideoWindow, put_Visible(v)); }
HRESULT FilterGraph::get_Visible(long* v) { ZPT_FORWARD(IVideoWindow, get_Visible(v)); }
HRESULT FilterGraph::SetWindowPosition(long l, long t, long w, long h) {
  ZPT_FORWARD(IVideoWindow, SetWindowPosition(l, t, w, h));
}
HRESULT FilterGraph::GetWindowPosition(long* l, long* t, long* w, long* h) {
  ZPT_FORWARD(IVideoWindow, GetWindowPosition(l, t, w, h));
}
HRESULT FilterGraph::put_MessageDrain(OAHWND d) { ZPT_FORWARD(IVideoWindow, put_MessageDrain(d)); }
HRESULT FilterGraph::get_MessageDrain(OAHWND* d) { ZPT_FORWARD(IVideoWindow, get_MessageDrain(d)); }
HRESULT FilterGraph::put_FullScreenMode(long m) { ZPT_FORWARD(IVideoWindow, put_FullScreenMode(m)); }
HRESULT FilterGraph::get_FullScreenMode(long* m) { ZPT_FORWARD(IVideoWindow, get_FullScreenMode(m)); }
HRESULT FilterGraph::SetWindowForeground(long f) { ZPT_FORWARD(IVideoWindow, SetWindowForeground(f)); }
HRESULT FilterGraph::get_VideoWidth(long* w) { ZPT_FORWARD(IBasicVideo, get_VideoWidth(w)); }
HRESULT FilterGraph::get_VideoHeight(long* h) { ZPT_FORWARD(IBasicVideo, get_VideoHeight(h)); }
HRESULT FilterGraph::SetSourcePosition(long l, long t, long w, long h) {
  ZPT_FORWARD(IBasicVideo, SetSourcePosition(l, t, w, h));
}
HRESULT FilterGraph::SetDefaultSourcePosition() { ZPT_FORWARD(IBasicVideo, SetDefaultSourcePosition()); }
HRESULT FilterGraph::SetDestinationPosition(long l, long t, long w, long h) {
  ZPT_FORWARD(IBasicVideo, SetDestinationPosition(l, t, w, h));
}
HRESULT FilterGraph::GetDestinationPosition(long* l, long* t, long* w, long* h) {
  ZPT_FORWARD(IBasicVideo, GetDestinationPosition(l, t, w, h));
}
HRESULT FilterGraph::GetCurrentImage(long* size, long* image) {
  ZPT_FORWARD(IBasicVideo, GetCurrentImage(size, image));
}
HRESULT FilterGraph::put_Volume(long v) { ZPT_FORWARD(IBasicAudio, put_Volume(v)); }
HRESULT FilterGraph::get_Volume(long* v) { ZPT_FORWARD(IBasicAudio, get_Volume(v)); }
HRESULT FilterGraph::put_Balance(long b) { ZPT_FORWARD(IBasicAudio, put_Balance(b)); }
HRESULT FilterGraph::get_Balance(long* b) { ZPT_FORWARD(IBasicAudio, get_Balance(b)); }
#undef ZPT_FORWARD

}  // namespace media
