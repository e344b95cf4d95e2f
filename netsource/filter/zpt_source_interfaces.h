#pragma once
// The source filter's custom interfaces, its class ids and graph event codes: everything a host
// (the viewer control, graphprobe) needs to drive libZPTNetSource.so. Slot order is fixed.
#include <cstdint>

#include "com/property_page.h"
#include "com/unknown.h"

namespace zpt {

using com::BOOL;
using com::HRESULT;
using WindowHandle = std::intptr_t;

inline constexpr com::CLSID CLSID_ZPTNetSource = com::makeGuid("{902DAAD2-DFD7-4B5B-8E2A-930EDB3CB270}");
inline constexpr com::CLSID CLSID_ZPTNetSourcePage = com::makeGuid("{1FB4AA79-2298-4BF5-B633-7BC998693FF0}");

// Graph events.
inline constexpr long EC_ERRORABORT = 3;
inline constexpr long EC_STREAM_ERROR_STOPPED = 6;
inline constexpr long EC_VIDEO_SIZE_CHANGED = 10;
inline constexpr long EC_ZPT_MOTION_START = 0x8003;
inline constexpr long EC_ZPT_MOTION_END = 0x8004;
inline constexpr long EC_ZPT_DIO_START = 0x8005;
inline constexpr long EC_ZPT_DIO_END = 0x8006;
inline constexpr long EC_ZPT_SOCKET_ERROR = 0x8007;
inline constexpr long EC_ZPT_SERVER_ERROR = 0x8008;
inline constexpr long EC_ZPT_INVALID_MESSAGE = 0x8009;
inline constexpr long EC_ZPT_OUTPUT_TYPE_CHANGED = 0x800A;
inline constexpr long EC_ZPT_FPS_CHANGED = 0x800B;
inline constexpr long EC_ZPT_CAMERA_NAME = 0x800C;
inline constexpr long EC_ZPT_BITRATE_CHANGED = 0x800D;
inline constexpr long EC_ZPT_LOGIN_SUCCESS = 0x800E;
inline constexpr long EC_ZPT_AUDIO_FORMAT_CHANGED = 0x800F;
inline constexpr long EC_ZPT_FRAME_TYPE_CHANGED = 0x8010;
inline constexpr long EC_ZPT_RECORDING_FAILED = 0x8011;
// Param 1 is the 21-byte layout carried with the event (a copy the graph hands to the host).
inline constexpr long EC_ZPT_WINDOW_POS_CHANGED = 0x8012;
inline constexpr long EC_ZPT_NO_SIGNAL = 0x8013;
inline constexpr long EC_ZPT_LOGIN_FAIL_OVERMAX = 0x8093;
inline constexpr long EC_ZPT_LOGIN_FAIL_AUTH = 0x8094;

// Probe status, posted as WM_ZPT_SESSION_STATUS (wParam the code, lParam 0).
inline constexpr unsigned WM_ZPT_SESSION_STATUS = 11024;
inline constexpr long ZPT_SESSION_READY = 32920;
inline constexpr long ZPT_SESSION_ABORTED = 32921;

struct IZPTSerialCallback {
  virtual ~IZPTSerialCallback() = default;
  virtual void OnSerialData(int channel, int serialType, int length, const std::uint8_t* data) = 0;
};

struct IZPTSourceConfig : com::IUnknown {
  ZPT_INTERFACE("{0A3D9F50-35B0-4920-B96D-BEFDADF9942B}");
  [[nodiscard]] virtual HRESULT SetAddress(const char* host, long port, const char* relayAlias) = 0;
  [[nodiscard]] virtual HRESULT GetAddress(char* host, int hostSize, long* port, char* alias, int aliasSize) = 0;
  [[nodiscard]] virtual HRESULT SelectChannel(long channel) = 0;
  [[nodiscard]] virtual HRESULT SetChannel(long value) = 0;
  [[nodiscard]] virtual HRESULT GetChannel(long* value) = 0;
  [[nodiscard]] virtual HRESULT SetAccount(const char* user, const char* password) = 0;
  [[nodiscard]] virtual HRESULT GetAccount(char* user, int userSize, char* password, int passwordSize) = 0;
  [[nodiscard]] virtual HRESULT SetOSD(long, long, long, long, long, long) = 0;
  [[nodiscard]] virtual HRESULT SetDigitalOutput(BOOL on) = 0;
  [[nodiscard]] virtual HRESULT GetBitrate(std::uint16_t* bitrate) = 0;
  [[nodiscard]] virtual HRESULT SetBitrate(long bitrate) = 0;
  [[nodiscard]] virtual HRESULT SetResolution(long width, long height) = 0;
  [[nodiscard]] virtual HRESULT GetResolution(long* height, long* width) = 0;
  [[nodiscard]] virtual HRESULT SetVideoEncoder(long code) = 0;
  [[nodiscard]] virtual HRESULT GetVideoEncoder(long* code) = 0;
  [[nodiscard]] virtual HRESULT SetFrameType(long type) = 0;
  [[nodiscard]] virtual HRESULT SetGOP(long interval) = 0;
  [[nodiscard]] virtual HRESULT GetCameraName(char* buffer) = 0;  // holds 33
  [[nodiscard]] virtual HRESULT SetFPS(long fps) = 0;
  [[nodiscard]] virtual HRESULT CameraControl(long channel, long controlId, const std::uint8_t* values, long count) = 0;
  [[nodiscard]] virtual HRESULT SetPostRecordSec(long inputSeconds, long motionSeconds) = 0;
  [[nodiscard]] virtual HRESULT GetPostRecordSec(long* inputSeconds, long* motionSeconds) = 0;
  [[nodiscard]] virtual HRESULT SetCaptureFrame(long mode) = 0;
  [[nodiscard]] virtual HRESULT GetCaptureFrame(long* mode) = 0;
  [[nodiscard]] virtual HRESULT SetEnableCaptureFrame(BOOL on) = 0;
  [[nodiscard]] virtual HRESULT GetEnableCaptureFrame(BOOL* on) = 0;
  [[nodiscard]] virtual HRESULT SetEnableMotionEvent(BOOL on) = 0;
  [[nodiscard]] virtual HRESULT GetEnableMotionEvent(BOOL* on) = 0;
  [[nodiscard]] virtual HRESULT SetEnableDIOEvent(BOOL on) = 0;
  [[nodiscard]] virtual HRESULT GetEnableDIOEvent(BOOL* on) = 0;
  [[nodiscard]] virtual HRESULT SetInternalCodec(BOOL on) = 0;
  [[nodiscard]] virtual HRESULT GetInternalCodec(BOOL* on) = 0;
  [[nodiscard]] virtual HRESULT Connect(WindowHandle window) = 0;
};

struct IZPTAudioConfig : com::IUnknown {
  ZPT_INTERFACE("{D2341164-0303-4BC0-8DA1-2D5B10309C95}");
  [[nodiscard]] virtual HRESULT SetAudioEncoder(long code) = 0;
  [[nodiscard]] virtual HRESULT GetAudioEncoder(long* code) = 0;
  [[nodiscard]] virtual HRESULT GetAudioFormat(long* channels, long* sampleRate, long* bits) = 0;
  [[nodiscard]] virtual HRESULT SetAudioFormat(long channels, long sampleRate, long bits) = 0;
};

struct IZPTRecordControl : com::IUnknown {
  ZPT_INTERFACE("{7AEDF1F8-D6B9-4E51-880B-74FD070CD73C}");
  [[nodiscard]] virtual HRESULT SetSaveIndex(BOOL on) = 0;
  [[nodiscard]] virtual HRESULT GetSaveIndex(BOOL* on) = 0;
  [[nodiscard]] virtual HRESULT SetRecordMode(BOOL on) = 0;
  [[nodiscard]] virtual HRESULT GetRecordMode(BOOL* on) = 0;
  [[nodiscard]] virtual HRESULT SetRecordingFile(const char* path) = 0;
  [[nodiscard]] virtual HRESULT GetRecordingFile(char* buffer, int size) = 0;
  [[nodiscard]] virtual HRESULT SetRecordAudio(BOOL on) = 0;
  [[nodiscard]] virtual HRESULT GetRecordAudio(BOOL* on) = 0;
  [[nodiscard]] virtual HRESULT StartRecording() = 0;
  [[nodiscard]] virtual HRESULT StopRecording() = 0;
};

struct IZPTScreenControl : com::IUnknown {
  ZPT_INTERFACE("{0282E005-D4BC-4453-A7D6-B856E1BE3B3F}");
  [[nodiscard]] virtual HRESULT SetScreenMode(long mode, long a, long b, long c, long d) = 0;
  [[nodiscard]] virtual HRESULT SetScreenUserMode(long p1, long p2, long p3, long p4, long scale, long pip) = 0;
};

struct IZPTDeviceInfo : com::IUnknown {
  ZPT_INTERFACE("{5C502FDC-BB55-42E2-B3CB-33F671C41D60}");
  [[nodiscard]] virtual HRESULT GetScreenLayout(long* p1, long* p2, long* p3, long* p4, long* scale, long* pip) = 0;
  [[nodiscard]] virtual HRESULT GetModel(char* buffer, int size) = 0;
  [[nodiscard]] virtual HRESULT GetChannelSignal(long channel, long* state) = 0;
};

struct IZPTSerialNotify : com::IUnknown {
  ZPT_INTERFACE("{54292A98-CF27-4224-A23C-594256D2890F}");
  [[nodiscard]] virtual HRESULT SetSerialCallback(IZPTSerialCallback* callback) = 0;
};

// The page list of a filter (one page here).
using com::CAUUID;
using com::ISpecifyPropertyPages;

}  // namespace zpt
