// What the filter reports, turned into the control's events: graph events, the login status and
// serial data, with the properties that mirror the stream kept in step.
#include "bytes/little_endian.h"
#include "com/ptr.h"
#include "media/window_target.h"
#include "viewerctrl/caption_bar.h"
#include "viewerctrl/control_window.h"
#include "viewerctrl/viewer_control.h"

namespace zpt {

using namespace com;
using media::LONG_PTR;
namespace ev = viewer_event;

namespace {
constexpr LONG_PTR kDiskFull = LONG_PTR(std::int32_t(0x80070070));
}  // namespace

HRESULT CZPTViewerCtrlCtrl::OnGraphNotify() {
  if (!graph_) return E_ABORT;
  ComPtr<IUnknown> hold(unknown());
  bool stop = false;
  while (!stop) {
    auto events = graph_ ? graph_.As<media::IMediaEventEx>() : ComPtr<media::IMediaEventEx>();
    if (!events) return E_FAIL;
    long code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    if (events->GetEvent(&code, &p1, &p2, 0) != S_OK) break;
    handleGraphEvent(code, p1, p2, &stop);
    (void)events->FreeEventParams(code, p1, p2);  // frees what GetEvent gave: cannot fail
  }
  return S_OK;
}

void CZPTViewerCtrlCtrl::handleGraphEvent(long code, LONG_PTR p1, LONG_PTR p2, bool* stopPump) {
  ViewerProperties& p = props_;
  auto channelIndex = [](LONG_PTR ch) { return std::size_t(ch - 1) & 3; };
  switch (code) {
    case EC_ERRORABORT:
      if (std::int32_t(p1) == std::int32_t(kDiskFull)) fire(ev::DiskFull);
      break;
    case EC_STREAM_ERROR_STOPPED:
      TeardownGraph();
      fire(ev::StreamStopped);
      break;
    case EC_VIDEO_SIZE_CHANGED: {
      const auto width = std::int16_t(p1 & 0xFFFF), height = std::int16_t((p1 >> 16) & 0xFFFF);
      if (width == p.frameWidth && height == p.frameHeight) break;
      redrawCaption();
      p.frameWidth = width;
      p.frameHeight = height;
      if ((p.ocxState & 0xFF) == kModePreview) Preview();
      fire(ev::VideoSizeChanged, {Variant(width), Variant(height)});
      break;
    }
    case EC_ZPT_MOTION_START:
      if (p2 >= 1 && p2 <= 4) motionRegion_[channelIndex(p2)] = std::int32_t(p1);
      redrawCaption();
      fire(ev::MotionStart, {Variant(std::int16_t(p2)), Variant(std::int16_t(p1))});
      break;
    case EC_ZPT_MOTION_END:
      if (p2 >= 1 && p2 <= 4) motionRegion_[channelIndex(p2)] = 0;
      redrawCaption();
      fire(ev::MotionEnd, {Variant(std::int16_t(p2))});
      break;
    case EC_ZPT_DIO_START:
      inputWord_ = 1;
      redrawCaption();
      fire(ev::DIOStart, {Variant(std::int16_t(p2))});
      break;
    case EC_ZPT_DIO_END:
      inputWord_ = 0;
      redrawCaption();
      fire(ev::DIOEnd, {Variant(std::int16_t(p2))});
      break;
    case EC_ZPT_SOCKET_ERROR: fire(ev::SocketError); break;
    case EC_ZPT_SERVER_ERROR: fire(ev::ServerError); break;
    case EC_ZPT_INVALID_MESSAGE: fire(ev::InvalidMessage); break;
    case EC_ZPT_OUTPUT_TYPE_CHANGED: {
      long v = 0;
      if (config_ && SUCCEEDED(config_->GetVideoEncoder(&v))) p.outputType = std::int16_t(v);
      fire(ev::ChangeOutputType);
      break;
    }
    case EC_ZPT_FPS_CHANGED:
      p.fpsEvent = std::int32_t(p1);
      fire(ev::FPSChanged, {Variant(std::int32_t(p1))});
      redrawCaption();
      break;
    case EC_ZPT_CAMERA_NAME: {
      char name[40] = {};
      if (config_ && FAILED(config_->GetCameraName(name))) name[0] = 0;  // no name: an empty one
      redrawCaption();
      p.cameraName = name;
      fire(ev::CameraName, {Variant(p.cameraName)});
      break;
    }
    case EC_ZPT_BITRATE_CHANGED:
      p.mpeg4BitRate = std::int16_t(p1 & 0xFFFF);
      fire(ev::MPEG4BitRateChanged, {Variant(p.mpeg4BitRate)});
      break;
    case EC_ZPT_LOGIN_SUCCESS:
      loginReadBack();
      fire(ev::LoginSuccess);
      redrawCaption();
      if (caption_) caption_->Invalidate();
      break;
    case EC_ZPT_AUDIO_FORMAT_CHANGED:
      fire(ev::AudioFormatChanged, {Variant(p1 != 0)});
      if (p.enableAudio) {
        p.enableAudio = p1 != 0;
        if ((p.ocxState & 0xFF) == kModePreview) Preview();
      }
      break;
    case EC_ZPT_FRAME_TYPE_CHANGED:
      p.mpegFrameType = std::int16_t(p1 & 0xFFFF);
      fire(ev::FrameTypeChanged, {Variant(p.mpegFrameType)});
      break;
    case EC_ZPT_RECORDING_FAILED: {
      auto record = sourceAs<IZPTRecordControl>();
      if (!record) {
        *stopPump = true;
        break;
      }
      (void)record->SetRecordMode(FALSE);  // cannot fail
      (void)record->StopRecording();       // the recorder is there: it stops
      fire(ev::RecordingFailed, {Variant(std::int32_t(p1))});
      break;
    }
    case EC_ZPT_WINDOW_POS_CHANGED: {
      if (!p1) break;  // the layout travels with the event; without it there is nothing to tell
      const auto* b = reinterpret_cast<const std::uint8_t*>(p1);
      fire(ev::WindowPosChanged,
           {Variant(std::int32_t(bytes::load32(b))), Variant(std::int32_t(bytes::load32(b + 4))),
            Variant(std::int32_t(bytes::load32(b + 8))), Variant(std::int32_t(bytes::load32(b + 12))),
            Variant(std::int32_t(bytes::load32(b + 16))), Variant(std::int16_t(b[20]))});
      break;
    }
    case EC_ZPT_NO_SIGNAL: {
      const bool lost = p2 != 0;
      if (p1 >= 1 && p1 <= 4) videoSignal_[channelIndex(p1)] = lost;
      redrawCaption();
      fire(ev::NoSignal, {Variant(std::int16_t(p1)), Variant(lost)});
      break;
    }
    default: break;
  }
}

void CZPTViewerCtrlCtrl::loginReadBack() {
  ViewerProperties& p = props_;
  if (auto info = sourceAs<IZPTDeviceInfo>()) {
    char model[8] = {};
    if (SUCCEEDED(info->GetModel(model, sizeof model))) {
      p.cameraModel = model;
      if (!(p.captionData & kCaptionStatusLetters)) {
        barModel_ = p.cameraModel.substr(0, 4);
        if (caption_) caption_->SetModel(barModel_);
      }
    }
  }
  if (config_) {
    long v = 0;
    BOOL b = FALSE;
    if (SUCCEEDED(config_->GetChannel(&v))) p.channel = std::int32_t(v);
    if (SUCCEEDED(config_->GetEnableMotionEvent(&b))) p.enableMotionEvent = b & 0xFF;
    if (SUCCEEDED(config_->GetEnableDIOEvent(&b))) p.enableDIOEvent = b & 0xFF;
  }
  p.enableAudio = audioRenderer_ ? 1 : 0;
  if (audioRenderer_)
    if (auto basic = audioRenderer_.As<media::IBasicAudio>()) {
      long volume = 0;
      if (SUCCEEDED(basic->get_Volume(&volume))) p.listenAudioVolume = std::int32_t(volume);
    }
  if (config_) {
    long v = 0, input = 0, motion = 0;
    BOOL b = FALSE;
    if (SUCCEEDED(config_->GetCaptureFrame(&v))) p.captureFrame = std::int32_t(v);
    if (SUCCEEDED(config_->GetEnableCaptureFrame(&b))) p.enableCaptureFrame = b & 0xFF;
    if (SUCCEEDED(config_->GetPostRecordSec(&input, &motion))) {
      p.dioEventPostRecSec = std::int32_t(input);
      p.motionEventPostRecSec = std::int32_t(motion);
    }
  }
}

void CZPTViewerCtrlCtrl::onSessionStatus(long code) {
  if (props_.ocxState == 0) return;
  ComPtr<IUnknown> hold(unknown());
  if (code == ZPT_SESSION_READY) {
    connectPending_ = false;
    long coding = 0, height = 0, width = 0;
    if (config_) {
      // Either left at 0 when it fails: the size and coding then read as changed.
      (void)config_->GetVideoEncoder(&coding);
      (void)config_->GetResolution(&height, &width);
    }
    ViewerProperties& p = props_;
    if (width != p.frameWidth || height != p.frameHeight || coding != p.outputType) {
      p.frameWidth = std::int16_t(width);
      p.frameHeight = std::int16_t(height);
      p.outputType = std::int16_t(coding);
      fire(ev::VideoSizeChanged, {Variant(p.frameWidth), Variant(p.frameHeight)});
    }
    if (!BuildGraph()) fire(ev::StreamStopped);
    return;
  }
  TeardownGraph();
  switch (code) {
    case EC_ZPT_SOCKET_ERROR: fire(ev::SocketError); break;
    case EC_ZPT_SERVER_ERROR:
    case ZPT_SESSION_ABORTED: fire(ev::ServerError); break;
    case EC_ZPT_INVALID_MESSAGE: fire(ev::InvalidMessage); break;
    case EC_ZPT_LOGIN_FAIL_OVERMAX: fire(ev::LoginFail, {Variant(std::int16_t(1))}); break;
    case EC_ZPT_LOGIN_FAIL_AUTH: fire(ev::LoginFail, {Variant(std::int16_t(2))}); break;
    default: break;
  }
  fire(ev::StreamStopped);
}

void CZPTViewerCtrlCtrl::SerialCallback::OnSerialData(int channel, int serialType, int length,
                                                      const std::uint8_t* data) {
  if (!owner_->serialQueue_.push(channel, serialType, length, data)) return;  // all ten nodes wait: dropped
  (void)media::postToWindow(target.load(), WM_ZPT_SERIAL_DATA, 0, 0);         // a window that is gone never takes it
}

void CZPTViewerCtrlCtrl::onSerialDataMessage() {
  SerialChunk chunk;
  if (!serialQueue_.pop(&chunk)) return;
  fire(ev::SerialDataReceived, {Variant(chunk.channel), Variant(chunk.serialType), Variant(chunk.length),
                                Variant::handle(reinterpret_cast<std::intptr_t>(chunk.data.data()))});
}

}  // namespace zpt
