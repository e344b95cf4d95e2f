#pragma once
// What a host of libZPTViewerCtrl.so includes: the control's class id, its dispatch and event
// interface ids, the dispatch ids of every member and event, the OCXState bits, and the small
// interface a host uses to give the control its window.
#include <cstdint>

#include "com/dispatch.h"
#include "com/guid.h"

namespace zpt {

inline constexpr com::CLSID CLSID_ZPTViewerCtrl = com::makeGuid("{080D235C-0F7C-4417-BAA0-F1062FADA0E6}");
inline constexpr com::GUID LIBID_ZPTVIEWERCTRLLib = com::makeGuid("{39D07173-33DC-4E9E-A012-F0F927623E95}");
inline constexpr const char* kViewerProgId = "ZPTVIEWERCTRL.ZPTViewerCtrlCtrl.1";

// _DZPTViewerCtrl: a pure dispatch interface (IDispatch's slots only).
struct DZPTViewerCtrl : com::IDispatch {
  ZPT_INTERFACE("{C140F898-EBC4-496C-8DB4-BE5CF9FE2376}");
  ZPT_INTERFACE_BASE(com::IDispatch);
};
// _DZPTViewerCtrlEvents: the event interface a host's sink answers (by dispatch id).
inline constexpr com::IID DIID_DZPTViewerCtrlEvents = com::makeGuid("{CEAA517B-EA53-4CBC-A1E6-59567E7DE6A4}");

// The host side of in-place activation: the control makes its window as a child of the host's
// window (0: a top-level window) and takes it down again. Window handles are platform/ui
// handles as integers.
struct IZPTViewerWindow : com::IUnknown {
  ZPT_INTERFACE("{0BB6891B-268C-46A8-BE2D-2143C412BB9E}");
  // E_FAIL when the graph or the source filter cannot be made (the window is not kept).
  [[nodiscard]] virtual com::HRESULT CreateControlWindow(std::intptr_t parent, int x, int y, int width, int height,
                                                         std::intptr_t* window) = 0;
  [[nodiscard]] virtual com::HRESULT DestroyControlWindow() = 0;
  [[nodiscard]] virtual com::HRESULT GetControlWindow(std::intptr_t* window) = 0;
};

namespace viewer_dispid {
enum : com::DISPID {
  CameraName = 1,
  CaptionData,
  Channel,
  FileName,
  OCXState,
  ID,
  IPAddress,
  OutputType,
  Password,
  Port,
  SocketType,
  FPSEvent,
  EnableMotionEvent,
  EnableDIOEvent,
  BkColor,
  ListenAudioVolume,
  EnableAudio,
  CameraDigitalOutput,
  ViewNum,
  AudioOutType,
  CaptureFrame,
  EnableCaptureFrame,
  MPEG4BitRate,
  FrameHeight,
  FrameWidth,
  EnableSaveIDX,
  MPEGFrameType,
  MPEGIFrameInterval,
  EnableInternalCodec,
  MotionEventPostRecSec,
  DIOEventPostRecSec,
  EnableCenterPosition,
  RelayAlias,
  CameraModel,
  Capture = 35,
  Stop,
  Preview,
  PreviewCapture,
  ToggleFullScreen,
  PutFrameResolution,
  PutAccount,
  PutAddress,
  PutOSD,
  FileSnapShot,
  BufSnapShot,
  PutCamCtlString,
  PutCamCtl,
  PutServerFPS,
  SetScreenMode,
  SetScreenUserMode,
  PutCamCtlEx,
  PutCamCtlStringEx,
  SelectChannel,
  hWnd = -515,
  AboutBox = -552,
};
}  // namespace viewer_dispid

namespace viewer_event {
enum : com::DISPID {
  MouseUp = -607,
  MouseMove = -606,
  KeyUp = -604,
  KeyDown = -602,
  MouseDown = -605,
  ChangeOutputType = 1,
  DIOEnd,
  DIOStart,
  DiskFull,
  FPSChanged,
  InvalidMessage,
  MotionEnd,
  MotionStart,
  ServerError,
  SocketError,
  StreamStopped,
  VideoSizeChanged,
  CameraName,
  GetAudioVolume,
  MPEG4BitRateChanged,
  AudioFormatChanged,
  FrameTypeChanged,
  LoginSuccess,
  LoginFail,
  RecordingFailed,
  NoSignal,
  WindowPosChanged,
  SerialDataReceived,
};
}  // namespace viewer_event

// OCXState: the mode in bits 0-3, the sound bits, and "running".
inline constexpr long kModeStopped = 0, kModePreview = 1, kModeCapture = 2, kModePreviewCapture = 3;
inline constexpr long kModeMask = 0xF;
inline constexpr long kStateListenAudio = 0x100;
inline constexpr long kStateRecordAudio = 0x200;
inline constexpr long kStatePreviewRecordAudio = 0x400;
inline constexpr long kStateRunning = 0x8000;

// Window messages the control's window handles.
inline constexpr unsigned WM_GRAPHNOTIFY = 1025;
inline constexpr unsigned WM_ZPT_SERIAL_DATA = 11025;

}  // namespace zpt
