// What a graph's owner uses: building, state, events, seeking, and the renderers' window and volume.
#pragma once

#include "media/filter_interfaces.h"
#include "media/window_target.h"

namespace media {

using OAFilterState = long;

struct IEnumFilters : IUnknown {
  ZPT_INTERFACE("{56A86893-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT Next(ULONG count, IBaseFilter** filters, ULONG* fetched) = 0;
  [[nodiscard]] virtual HRESULT Skip(ULONG count) = 0;
  [[nodiscard]] virtual HRESULT Reset() = 0;
};

struct IFilterGraph : IUnknown {
  ZPT_INTERFACE("{56A8689F-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT AddFilter(IBaseFilter* filter, const char16_t* name) = 0;
  [[nodiscard]] virtual HRESULT RemoveFilter(IBaseFilter* filter) = 0;
  [[nodiscard]] virtual HRESULT EnumFilters(IEnumFilters** filters) = 0;  // in the order they were added
  [[nodiscard]] virtual HRESULT FindFilterByName(const char16_t* name, IBaseFilter** filter) = 0;
  [[nodiscard]] virtual HRESULT ConnectDirect(IPin* out, IPin* in, const MediaType* mt) = 0;
  [[nodiscard]] virtual HRESULT Disconnect(IPin* pin) = 0;
  [[nodiscard]] virtual HRESULT SetDefaultSyncSource() = 0;
};

struct IGraphBuilder : IFilterGraph {
  ZPT_INTERFACE("{56A868A9-0AD4-11CE-B03A-0020AF0BA770}");
  ZPT_INTERFACE_BASE(IFilterGraph);
  // Directly, or through filters already in the graph.
  [[nodiscard]] virtual HRESULT Connect(IPin* out, IPin* in) = 0;
  // Connects an output pin onward to a renderer among the filters already in the graph.
  [[nodiscard]] virtual HRESULT Render(IPin* out) = 0;
  [[nodiscard]] virtual HRESULT AddSourceFilter(const char16_t* fileName, const char16_t* filterName,
                                                IBaseFilter** filter) = 0;
  [[nodiscard]] virtual HRESULT Abort() = 0;
};

struct IMediaControl : IUnknown {
  ZPT_INTERFACE("{56A868B1-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT Run() = 0;
  [[nodiscard]] virtual HRESULT Pause() = 0;
  [[nodiscard]] virtual HRESULT Stop() = 0;
  // VFW_S_STATE_INTERMEDIATE while a change is still under way after the time-out.
  [[nodiscard]] virtual HRESULT GetState(long timeoutMs, OAFilterState* state) = 0;
  [[nodiscard]] virtual HRESULT StopWhenReady() = 0;
};

struct IMediaEvent : IUnknown {
  ZPT_INTERFACE("{56A868B6-0AD4-11CE-B03A-0020AF0BA770}");
  // E_ABORT when no event arrived within the time-out.
  [[nodiscard]] virtual HRESULT GetEvent(long* code, LONG_PTR* param1, LONG_PTR* param2, long timeoutMs) = 0;
  [[nodiscard]] virtual HRESULT WaitForCompletion(long timeoutMs, long* code) = 0;
  [[nodiscard]] virtual HRESULT CancelDefaultHandling(long code) = 0;
  [[nodiscard]] virtual HRESULT RestoreDefaultHandling(long code) = 0;
  [[nodiscard]] virtual HRESULT FreeEventParams(long code, LONG_PTR param1, LONG_PTR param2) = 0;
};

struct IMediaEventEx : IMediaEvent {
  ZPT_INTERFACE("{56A868C0-0AD4-11CE-B03A-0020AF0BA770}");
  ZPT_INTERFACE_BASE(IMediaEvent);
  // Each queued event posts `message` (wParam 0, lParam `instance`) to the window; 0 stops it.
  [[nodiscard]] virtual HRESULT SetNotifyWindow(OAHWND window, long message, LONG_PTR instance) = 0;
  [[nodiscard]] virtual HRESULT SetNotifyFlags(long noNotifyFlags) = 0;  // AM_MEDIAEVENT_NONOTIFY
  [[nodiscard]] virtual HRESULT GetNotifyFlags(long* flags) = 0;
};
inline constexpr long AM_MEDIAEVENT_NONOTIFY = 1;

inline constexpr GUID TIME_FORMAT_MEDIA_TIME = com::makeGuid("{7B785574-8C82-11CF-BC0C-00AA00AC74F6}");
inline constexpr GUID TIME_FORMAT_FRAME = com::makeGuid("{7B785570-8C82-11CF-BC0C-00AA00AC74F6}");
inline constexpr DWORD AM_SEEKING_NoPositioning = 0;
inline constexpr DWORD AM_SEEKING_AbsolutePositioning = 1;
inline constexpr DWORD AM_SEEKING_RelativePositioning = 2;
inline constexpr DWORD AM_SEEKING_PositioningBitsMask = 3;
inline constexpr DWORD AM_SEEKING_CanSeekAbsolute = 0x1, AM_SEEKING_CanSeekForwards = 0x2,
                       AM_SEEKING_CanSeekBackwards = 0x4, AM_SEEKING_CanGetCurrentPos = 0x8,
                       AM_SEEKING_CanGetStopPos = 0x10, AM_SEEKING_CanGetDuration = 0x20;

struct IMediaSeeking : IUnknown {
  ZPT_INTERFACE("{36B73880-C2C8-11CF-8B46-00805F6CEF60}");
  [[nodiscard]] virtual HRESULT GetCapabilities(DWORD* caps) = 0;
  [[nodiscard]] virtual HRESULT IsFormatSupported(const GUID* format) = 0;
  [[nodiscard]] virtual HRESULT SetTimeFormat(const GUID* format) = 0;
  [[nodiscard]] virtual HRESULT GetTimeFormat(GUID* format) = 0;
  [[nodiscard]] virtual HRESULT GetDuration(LONGLONG* duration) = 0;
  [[nodiscard]] virtual HRESULT GetStopPosition(LONGLONG* stop) = 0;
  [[nodiscard]] virtual HRESULT GetCurrentPosition(LONGLONG* current) = 0;
  [[nodiscard]] virtual HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                             DWORD stopFlags) = 0;
  [[nodiscard]] virtual HRESULT SetRate(double rate) = 0;
  [[nodiscard]] virtual HRESULT GetRate(double* rate) = 0;
};

// Positions in seconds.
struct IMediaPosition : IUnknown {
  ZPT_INTERFACE("{56A868B2-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT get_Duration(double* seconds) = 0;
  [[nodiscard]] virtual HRESULT put_CurrentPosition(double seconds) = 0;
  [[nodiscard]] virtual HRESULT get_CurrentPosition(double* seconds) = 0;
  [[nodiscard]] virtual HRESULT get_StopTime(double* seconds) = 0;
  [[nodiscard]] virtual HRESULT put_Rate(double rate) = 0;
  [[nodiscard]] virtual HRESULT get_Rate(double* rate) = 0;
};

inline constexpr long WS_CHILD = 0x40000000;
inline constexpr long WS_VISIBLE = 0x10000000;
inline constexpr long WS_CLIPSIBLINGS = 0x04000000;
inline constexpr long WS_CLIPCHILDREN = 0x02000000;

struct IVideoWindow : IUnknown {
  ZPT_INTERFACE("{56A868B4-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT put_Owner(OAHWND owner) = 0;
  [[nodiscard]] virtual HRESULT get_Owner(OAHWND* owner) = 0;
  [[nodiscard]] virtual HRESULT put_WindowStyle(long style) = 0;
  [[nodiscard]] virtual HRESULT get_WindowStyle(long* style) = 0;
  [[nodiscard]] virtual HRESULT put_Visible(long visible) = 0;  // OATRUE / OAFALSE
  [[nodiscard]] virtual HRESULT get_Visible(long* visible) = 0;
  [[nodiscard]] virtual HRESULT SetWindowPosition(long left, long top, long width, long height) = 0;
  [[nodiscard]] virtual HRESULT GetWindowPosition(long* left, long* top, long* width, long* height) = 0;
  [[nodiscard]] virtual HRESULT put_MessageDrain(OAHWND drain) = 0;
  [[nodiscard]] virtual HRESULT get_MessageDrain(OAHWND* drain) = 0;
  [[nodiscard]] virtual HRESULT put_FullScreenMode(long mode) = 0;
  [[nodiscard]] virtual HRESULT get_FullScreenMode(long* mode) = 0;
  [[nodiscard]] virtual HRESULT SetWindowForeground(long focus) = 0;
};

struct IBasicVideo : IUnknown {
  ZPT_INTERFACE("{56A868B5-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT get_VideoWidth(long* width) = 0;
  [[nodiscard]] virtual HRESULT get_VideoHeight(long* height) = 0;
  [[nodiscard]] virtual HRESULT SetSourcePosition(long left, long top, long width, long height) = 0;
  [[nodiscard]] virtual HRESULT SetDefaultSourcePosition() = 0;
  [[nodiscard]] virtual HRESULT SetDestinationPosition(long left, long top, long width, long height) = 0;
  [[nodiscard]] virtual HRESULT GetDestinationPosition(long* left, long* top, long* width, long* height) = 0;
  // With a null image: the size the image needs. Else a packed DIB: BITMAPINFOHEADER, no colour
  // table, rows bottom-up. E_OUTOFMEMORY when *size is too small; E_UNEXPECTED before any picture.
  [[nodiscard]] virtual HRESULT GetCurrentImage(long* size, long* image) = 0;
};

struct IBasicAudio : IUnknown {
  ZPT_INTERFACE("{56A868B3-0AD4-11CE-B03A-0020AF0BA770}");
  [[nodiscard]] virtual HRESULT put_Volume(long hundredthsDb) = 0;  // -10000 (silence) .. 0 (full)
  [[nodiscard]] virtual HRESULT get_Volume(long* hundredthsDb) = 0;
  [[nodiscard]] virtual HRESULT put_Balance(long balance) = 0;
  [[nodiscard]] virtual HRESULT get_Balance(long* balance) = 0;
};

}  // namespace media
