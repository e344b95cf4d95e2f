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
  [[nodiscard]] HRESULT AddFilter(IBaseFilter* filter, const char16_t* name) override;
  [[nodiscard]] HRESULT RemoveFilter(IBaseFilter* filter) override;
  [[nodiscard]] HRESULT EnumFilters(IEnumFilters** filters) override;
  [[nodiscard]] HRESULT FindFilterByName(const char16_t* name, IBaseFilter** filter) override;
  [[nodiscard]] HRESULT ConnectDirect(IPin* out, IPin* in, const MediaType* mt) override;
  [[nodiscard]] HRESULT Disconnect(IPin* pin) override;
  [[nodiscard]] HRESULT SetDefaultSyncSource() override;
  [[nodiscard]] HRESULT Connect(IPin* out, IPin* in) override;
  [[nodiscard]] HRESULT Render(IPin* out) override;
  [[nodiscard]] HRESULT AddSourceFilter(const char16_t* fileName, const char16_t* filterName,
                                        IBaseFilter** filter) override;
  [[nodiscard]] HRESULT Abort() override { return com::S_OK; }

  // IMediaControl and IMediaFilter
  [[nodiscard]] HRESULT Run() override;
  [[nodiscard]] HRESULT Pause() override;
  [[nodiscard]] HRESULT Stop() override;
  [[nodiscard]] HRESULT GetState(long timeoutMs, OAFilterState* state) override;
  [[nodiscard]] HRESULT StopWhenReady() override;
  [[nodiscard]] HRESULT GetClassID(com::CLSID* clsid) override;
  [[nodiscard]] HRESULT Run(REFERENCE_TIME start) override;
  [[nodiscard]] HRESULT GetState(DWORD timeoutMs, FILTER_STATE* state) override;
  [[nodiscard]] HRESULT SetSyncSource(IReferenceClock* clock) override;
  [[nodiscard]] HRESULT GetSyncSource(IReferenceClock** clock) override;

  // IMediaEventEx and IMediaEventSink
  [[nodiscard]] HRESULT GetEvent(long* code, LONG_PTR* p1, LONG_PTR* p2, long timeoutMs) override;
  [[nodiscard]] HRESULT WaitForCompletion(long timeoutMs, long* code) override;
  [[nodiscard]] HRESULT CancelDefaultHandling(long code) override;
  [[nodiscard]] HRESULT RestoreDefaultHandling(long code) override;
  [[nodiscard]] HRESULT FreeEventParams(long code, LONG_PTR p1, LONG_PTR p2) override;
  [[nodiscard]] HRESULT SetNotifyWindow(OAHWND window, long message, LONG_PTR instance) override;
  [[nodiscard]] HRESULT SetNotifyFlags(long flags) override;
  [[nodiscard]] HRESULT GetNotifyFlags(long* flags) override;
  [[nodiscard]] HRESULT Notify(long code, LONG_PTR p1, LONG_PTR p2) override;
  [[nodiscard]] HRESULT NotifyWithPayload(long code, const void* data, std::size_t size, LONG_PTR p2) override;

  // IMediaSeeking and IMediaPosition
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
  [[nodiscard]] HRESULT get_Duration(double* seconds) override;
  [[nodiscard]] HRESULT put_CurrentPosition(double seconds) override;
  [[nodiscard]] HRESULT get_CurrentPosition(double* seconds) override;
  [[nodiscard]] HRESULT get_StopTime(double* seconds) override;
  [[nodiscard]] HRESULT put_Rate(double rate) override { return SetRate(rate); }
  [[nodiscard]] HRESULT get_Rate(double* rate) override { return GetRate(rate); }

  // IVideoWindow, IBasicVideo, IBasicAudio: passed to the first filter that offers them.
  [[nodiscard]] HRESULT put_Owner(OAHWND owner) override;
  [[nodiscard]] HRESULT get_Owner(OAHWND* owner) override;
  [[nodiscard]] HRESULT put_WindowStyle(long style) override;
  [[nodiscard]] HRESULT get_WindowStyle(long* style) override;
  [[nodiscard]] HRESULT put_Visible(long visible) override;
  [[nodiscard]] HRESULT get_Visible(long* visible) override;
  [[nodiscard]] HRESULT SetWindowPosition(long left, long top, long width, long height) override;
  [[nodiscard]] HRESULT GetWindowPosition(long* left, long* top, long* width, long* height) override;
  [[nodiscard]] HRESULT put_MessageDrain(OAHWND drain) override;
  [[nodiscard]] HRESULT get_MessageDrain(OAHWND* drain) override;
  [[nodiscard]] HRESULT put_FullScreenMode(long mode) override;
  [[nodiscard]] HRESULT get_FullScreenMode(long* mode) override;
  [[nodiscard]] HRESULT SetWindowForeground(long focus) override;
  [[nodiscard]] HRESULT get_VideoWidth(long* width) override;
  [[nodiscard]] HRESULT get_VideoHeight(long* height) override;
  [[nodiscard]] HRESULT SetSourcePosition(long left, long top, long width, long height) override;
  [[nodiscard]] HRESULT SetDefaultSourcePosition() override;
  [[nodiscard]] HRESULT SetDestinationPosition(long left, long top, long width, long height) override;
  [[nodiscard]] HRESULT GetDestinationPosition(long* left, long* top, long* width, long* height) override;
  [[nodiscard]] HRESULT GetCurrentImage(long* size, long* image) override;
  [[nodiscard]] HRESULT put_Volume(long volume) override;
  [[nodiscard]] HRESULT get_Volume(long* volume) override;
  [[nodiscard]] HRESULT put_Balance(long balance) override;
  [[nodiscard]] HRESULT get_Balance(long* balance) override;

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
  [[nodiscard]] HRESULT connectVia(IPin* out, IPin* in, int depth);
  [[nodiscard]] HRESULT renderVia(IPin* out, int depth);
  void distributeClock();
  void queueEvent(const Event& e, bool completes = false);
  com::ComPtr<IMediaSeeking> seeker();
  REFERENCE_TIME clockNow();
  LONGLONG positionNow();  // 100-ns media time
  template <class I, class F>
  [[nodiscard]] HRESULT forward(F&& call);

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
