// The filter graph manager: holds filters by name, connects pins, drives the state of every
// filter, collects their events for the owner, and passes seeking, the video window and the
// volume on to the filters that offer them.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "com/object.h"
#include "com/ptr.h"
#include "media/graph_interfaces.h"

namespace media {

class FilterGraph : public com::Object<IGraphBuilder, IMediaControl, IMediaEventEx, IMediaEventSink, IMediaFilter,
                                       IMediaSeeking, IMediaPosition, IVideoWindow, IBasicVideo, IBasicAudio> {
 public:
  FilterGraph();
  ~FilterGraph() override;

  // IFilterGraph / IGraphBuilder
  HRESULT AddFilter(IBaseFilter* filter, const char16_t* name) override;
  HRESULT RemoveFilter(IBaseFilter* filter) override;
  HRESULT EnumFilters(IEnumFilters** filters) override;
  HRESULT FindFilterByName(const char16_t* name, IBaseFilter** filter) override;
  HRESULT ConnectDirect(IPin* out, IPin* in, const MediaType* mt) override;
  HRESULT Disconnect(IPin* pin) override;
  HRESULT SetDefaultSyncSource() override;
  HRESULT Connect(IPin* out, IPin* in) override;
  HRESULT Render(IPin* out) override;
  HRESULT AddSourceFilter(const char16_t* fileName, const char16_t* filterName, IBaseFilter** filter) override;
  HRESULT Abort() override { return com::S_OK; }

  // IMediaControl and IMediaFilter
  HRESULT Run() override;
  HRESULT Pause() override;
  HRESULT Stop() override;
  HRESULT GetState(long timeoutMs, OAFilterState* state) override;
  HRESULT StopWhenReady() override;
  HRESULT GetClassID(com::CLSID* clsid) override;
  HRESULT Run(REFERENCE_TIME start) override;
  HRESULT GetState(DWORD timeoutMs, FILTER_STATE* state) override;
  HRESULT SetSyncSource(IReferenceClock* clock) override;
  HRESULT GetSyncSource(IReferenceClock** clock) override;

  // IMediaEventEx and IMediaEventSink
  HRESULT GetEvent(long* code, LONG_PTR* p1, LONG_PTR* p2, long timeoutMs) override;
  HRESULT WaitForCompletion(long timeoutMs, long* code) override;
  HRESULT CancelDefaultHandling(long code) override;
  HRESULT RestoreDefaultHandling(long code) override;
  HRESULT FreeEventParams(long code, LONG_PTR p1, LONG_PTR p2) override;
  HRESULT SetNotifyWindow(OAHWND window, long message, LONG_PTR instance) override;
  HRESULT SetNotifyFlags(long flags) override;
  HRESULT GetNotifyFlags(long* flags) override;
  HRESULT Notify(long code, LONG_PTR p1, LONG_PTR p2) override;
  HRESULT NotifyWithPayload(long code, const void* data, std::size_t size, LONG_PTR p2) override;

  // IMediaSeeking and IMediaPosition
  HRESULT GetCapabilities(DWORD* caps) override;
  HRESULT IsFormatSupported(const GUID* format) override;
  HRESULT SetTimeFormat(const GUID* format) override;
  HRESULT GetTimeFormat(GUID* format) override;
  HRESULT GetDuration(LONGLONG* duration) override;
  HRESULT GetStopPosition(LONGLONG* stop) override;
  HRESULT GetCurrentPosition(LONGLONG* current) override;
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
  HRESULT SetRate(double rate) override;
  HRESULT GetRate(double* rate) override;
  HRESULT get_Duration(double* seconds) override;
  HRESULT put_CurrentPosition(double seconds) override;
  HRESULT get_CurrentPosition(double* seconds) override;
  HRESULT get_StopTime(double* seconds) override;
  HRESULT put_Rate(double rate) override { return SetRate(rate); }
  HRESULT get_Rate(double* rate) override { return GetRate(rate); }

  // IVideoWindow, IBasicVideo, IBasicAudio: passed to the first filter that offers them.
  HRESULT put_Owner(OAHWND owner) override;
  HRESULT get_Owner(OAHWND* owner) override;
  HRESULT put_WindowStyle(long style) override;
  HRESULT get_WindowStyle(long* style) override;
  HRESULT put_Visible(long visible) override;
  HRESULT get_Visible(long* visible) override;
  HRESULT SetWindowPosition(long left, long top, long width, long height) override;
  HRESULT GetWindowPosition(long* left, long* top, long* width, long* height) override;
  HRESULT put_MessageDrain(OAHWND drain) override;
  HRESULT get_MessageDrain(OAHWND* drain) override;
  HRESULT put_FullScreenMode(long mode) override;
  HRESULT get_FullScreenMode(long* mode) override;
  HRESULT SetWindowForeground(long focus) override;
  HRESULT get_VideoWidth(long* width) override;
  HRESULT get_VideoHeight(long* height) override;
  HRESULT SetSourcePosition(long left, long top, long width, long height) override;
  HRESULT SetDefaultSourcePosition() override;
  HRESULT SetDestinationPosition(long left, long top, long width, long height) override;
  HRESULT GetDestinationPosition(long* left, long* top, long* width, long* height) override;
  HRESULT GetCurrentImage(long* size, long* image) override;
  HRESULT put_Volume(long volume) override;
  HRESULT get_Volume(long* volume) override;
  HRESULT put_Balance(long balance) override;
  HRESULT get_Balance(long* balance) override;

 private:
  struct Entry {
    com::ComPtr<IBaseFilter> filter;
    std::u16string name;
  };
  struct Event {
    long code;
    LONG_PTR p1, p2;
  };

  std::vector<com::ComPtr<IBaseFilter>> filtersDownstreamFirst();
  std::vector<com::ComPtr<IBaseFilter>> filterList();
  HRESULT connectVia(IPin* out, IPin* in, int depth);
  HRESULT renderVia(IPin* out, int depth);
  void distributeClock();
  void queueEvent(const Event& e, bool completes = false);
  com::ComPtr<IMediaSeeking> seeker();
  REFERENCE_TIME clockNow();
  LONGLONG positionNow();  // 100-ns media time
  template <class I, class F>
  HRESULT forward(F&& call);

  std::recursive_mutex mutex_;
  std::vector<Entry> filters_;
  com::ComPtr<IReferenceClock> clock_;
  bool clockChosen_ = false;  // SetSyncSource was called (a null clock means: as fast as possible)
  FILTER_STATE state_ = State_Stopped;
  REFERENCE_TIME start_ = 0;
  REFERENCE_TIME pausedStreamTime_ = 0;
  LONGLONG base_ = 0;  // media time at stream time 0
  double rate_ = 1.0;
  GUID timeFormat_;

  std::mutex eventMutex_;
  std::condition_variable eventArrived_;
  std::deque<Event> events_;
  std::map<LONG_PTR, std::unique_ptr<std::uint8_t[]>> payloads_;
  OAHWND notifyWindow_ = 0;
  long notifyMessage_ = 0;
  LONG_PTR notifyInstance_ = 0;
  long notifyFlags_ = 0;
  bool defaultCompleteHandling_ = true;
  int renderers_ = 0;
  int completes_ = 0;
  bool completed_ = false;
  long completionCode_ = 0;
};

}  // namespace media
