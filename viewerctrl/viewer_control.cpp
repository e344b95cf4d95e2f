// Construction, the dispatch surface (properties and their change actions) and the window.
#include "viewerctrl/viewer_control.h"

#include <new>

#include "com/creation.h"
#include "debug/udp_debug_printf.h"
#include "media/class_ids.h"
#include "media/window/window_support.h"
#include "viewerctrl/about_dialog.h"
#include "viewerctrl/caption_bar.h"
#include "viewerctrl/control_window.h"
#include "viewerctrl/dispatch_members.h"
#include "viewerctrl/viewer_defaults.h"

namespace zpt {

using namespace com;
namespace d = viewer_dispid;

namespace {
std::string textOf(const Variant& v) { return v.vt == VT_BSTR ? bstrToUtf8(v.bstrVal) : std::string(); }
bool boolOf(const Variant& v) { return v.vt == VT_BOOL && v.boolVal != VARIANT_FALSE; }
// A flag property as the control stores it (a BOOL member).
std::int32_t flagOf(const Variant& v) { return boolOf(v) ? 1 : 0; }
std::atomic<int> liveControls{0};
}  // namespace

int liveViewerControls() { return liveControls.load(); }

HRESULT CZPTViewerCtrlCtrl::create(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  auto* control = new (std::nothrow) CZPTViewerCtrlCtrl();
  if (!control) return E_OUTOFMEMORY;
  HRESULT h = control->QueryInterface(iid, out);
  control->Release();
  return h;
}

CZPTViewerCtrlCtrl::CZPTViewerCtrlCtrl() {
  ++liveControls;
  power_ = std::make_unique<DesktopPowerHold>();
  events_ = makeObject<ConnectionPoint>(this, DIID_DZPTViewerCtrlEvents);
  restricted_ = loadViewerAccountDefaults();
  props_.id = restricted_.id;
  props_.password = restricted_.password;
}

CZPTViewerCtrlCtrl::~CZPTViewerCtrlCtrl() {
  detachSerialCallback();
  TeardownGraph();
  power_.reset();  // the screen saver comes back once the last control has gone
  revokeRot();
  config_ = {};
  audioConfig_ = {};
  if (graph_ && source_) (void)graph_->RemoveFilter(source_.get());  // the graph goes with the control
  source_ = {};
  graph_ = {};
  caption_.reset();
  window_.reset();
  serialQueue_.clear();
  events_->detachOwner();
  --liveControls;
}

// ---- IDispatch ----

HRESULT CZPTViewerCtrlCtrl::GetTypeInfoCount(unsigned* count) {
  if (!count) return E_POINTER;
  *count = 0;  // the table is compiled in; there is no type information object
  return S_OK;
}

HRESULT CZPTViewerCtrlCtrl::GetIDsOfNames(REFIID, const OLECHAR* const* names, unsigned count, LCID, DISPID* ids) {
  return idsFromTable(viewerDispatchTable(), names, count, ids);
}

HRESULT CZPTViewerCtrlCtrl::Invoke(DISPID id, REFIID, LCID, std::uint16_t flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, unsigned* argError) {
  ComPtr<IUnknown> hold(unknown());  // a handler may make the host drop the control
  return invokeFromTable(viewerDispatchTable(), id, flags, params, result, argError,
                         [this](const DispatchMember& m, std::uint16_t f, std::vector<Variant>& args, VARIANT* r) {
                           return handle(m, f, args, r);
                         });
}

HRESULT CZPTViewerCtrlCtrl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (iid != DIID_DZPTViewerCtrlEvents && iid != IDispatch::iid) return CONNECT_E_NOCONNECTION;
  *point = events_.get();
  (*point)->AddRef();
  return S_OK;
}

void CZPTViewerCtrlCtrl::fire(DISPID id, std::initializer_list<Variant> args) {
  ComPtr<IUnknown> hold(unknown());
  events_->fire(id, args);
}

HRESULT CZPTViewerCtrlCtrl::handle(const DispatchMember& m, std::uint16_t flags, std::vector<Variant>& a, VARIANT* r) {
  if (m.kind == MemberKind::Property)
    return flags == DISPATCH_PROPERTYPUT ? putProperty(m.id, a[0]) : getProperty(m.id, r);
  auto answer = [r](bool ok) {
    r->vt = VT_BOOL;
    r->boolVal = ok ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  };
  switch (m.id) {
    case d::Capture: return answer(Capture(textOf(a[0])));
    case d::Stop: return answer(Stop());
    case d::Preview: return answer(Preview());
    case d::PreviewCapture: return answer(PreviewCapture(textOf(a[0])));
    case d::ToggleFullScreen: return answer(SUCCEEDED(ToggleFullScreen()));
    case d::PutFrameResolution: return answer(PutFrameResolution(a[0].lVal, a[1].lVal));
    case d::PutAccount: return answer(PutAccount(textOf(a[0]), textOf(a[1])));
    case d::PutAddress: return answer(PutAddress(textOf(a[0]), a[1].lVal, textOf(a[2])));
    case d::PutOSD: return answer(PutOSD(a[0].iVal, a[1].iVal, a[2].iVal, a[3].ulVal, a[4].iVal, textOf(a[5])));
    case d::FileSnapShot: return answer(FileSnapShot(textOf(a[0])));
    case d::BufSnapShot: return answer(BufSnapShot(a[0].plVal, a[1].plVal));
    case d::PutCamCtlString: {
      const std::string text = textOf(a[1]);
      return answer(PutCamCtlStringEx(1, a[0].iVal, a[1].bstrVal ? text.c_str() : nullptr, a[2].iVal));
    }
    case d::PutCamCtl: return answer(PutCamCtlEx(1, a[0].iVal, a[1].lVal, a[2].iVal));
    case d::PutServerFPS: return answer(PutServerFPS(a[0].iVal));
    case d::SetScreenMode: return answer(SetScreenMode(a[0].lVal, a[1].lVal));
    case d::SetScreenUserMode: return answer(true);
    case d::PutCamCtlEx: return answer(PutCamCtlEx(a[0].iVal, a[1].iVal, a[2].lVal, a[3].iVal));
    case d::PutCamCtlStringEx: {
      const std::string text = textOf(a[2]);
      return answer(PutCamCtlStringEx(a[0].iVal, a[1].iVal, a[2].bstrVal ? text.c_str() : nullptr, a[3].iVal));
    }
    case d::SelectChannel: return answer(SelectChannel(a[0].iVal));
    case d::AboutBox: {
      AboutDialog about(window_.get());
      about.DoModal();
      return S_OK;
    }
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT CZPTViewerCtrlCtrl::getProperty(DISPID id, VARIANT* r) {
  const ViewerProperties& p = props_;
  auto i2 = [r](std::int16_t v) {
    r->vt = VT_I2, r->iVal = v;
    return S_OK;
  };
  auto i4 = [r](std::int32_t v) {
    r->vt = VT_I4, r->lVal = v;
    return S_OK;
  };
  auto flag = [r](std::int32_t v) {
    r->vt = VT_BOOL, r->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  };
  auto text = [r](const std::string& v) {
    r->vt = VT_BSTR, r->bstrVal = allocBstr(v);
    return S_OK;
  };
  switch (id) {
    case d::CameraName: return text(p.cameraName);
    case d::CaptionData: return i2(p.captionData);
    case d::Channel: return i4(p.channel);
    case d::FileName: return text(p.fileName);
    case d::OCXState: return i4(p.ocxState);
    case d::ID: return text(p.id);
    case d::IPAddress: return text(p.ipAddress);
    case d::OutputType: return i2(p.outputType);
    case d::Password: return text(p.password);
    case d::Port: return i4(p.port);
    case d::SocketType: return i4(p.socketType);
    case d::FPSEvent: return i4(p.fpsEvent);
    case d::EnableMotionEvent: return flag(p.enableMotionEvent);
    case d::EnableDIOEvent: return flag(p.enableDIOEvent);
    case d::BkColor: return i4(std::int32_t(p.bkColor));
    case d::ListenAudioVolume: return i4(p.listenAudioVolume);
    case d::EnableAudio: return flag(p.enableAudio);
    case d::CameraDigitalOutput: return flag(p.cameraDigitalOutput);
    case d::ViewNum: return i2(p.viewNum);
    case d::AudioOutType: return i4(p.audioOutType);
    case d::CaptureFrame: return i4(p.captureFrame);
    case d::EnableCaptureFrame: return flag(p.enableCaptureFrame);
    case d::MPEG4BitRate: return i2(p.mpeg4BitRate);
    case d::FrameHeight: return i2(p.frameHeight);
    case d::FrameWidth: return i2(p.frameWidth);
    case d::EnableSaveIDX: return flag(p.enableSaveIDX);
    case d::MPEGFrameType: return i2(p.mpegFrameType);
    case d::MPEGIFrameInterval: return i2(p.mpegIFrameInterval);
    case d::EnableInternalCodec: return flag(p.enableInternalCodec);
    case d::MotionEventPostRecSec: return i4(p.motionEventPostRecSec);
    case d::DIOEventPostRecSec: return i4(p.dioEventPostRecSec);
    case d::EnableCenterPosition: return i4(p.enableCenterPosition);
    case d::RelayAlias: return text(p.relayAlias);
    case d::CameraModel: return text(p.cameraModel);
    case d::hWnd: r->vt = VT_INT_PTR, r->intPtrVal = windowHandle(); return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT CZPTViewerCtrlCtrl::putProperty(DISPID id, const Variant& v) {
  ViewerProperties& p = props_;
  switch (id) {
    case d::CameraName: p.cameraName = textOf(v); break;
    case d::CaptionData: p.captionData = v.iVal; break;
    case d::Channel: p.channel = v.lVal; break;
    case d::FileName: p.fileName = textOf(v); break;
    case d::OCXState: p.ocxState = v.lVal; break;
    case d::ID: p.id = textOf(v); break;
    case d::IPAddress: p.ipAddress = textOf(v); break;
    case d::OutputType: p.outputType = v.iVal; break;
    case d::Password: p.password = textOf(v); break;
    case d::Port: p.port = v.lVal; break;
    case d::SocketType: p.socketType = v.lVal; break;
    case d::FPSEvent: p.fpsEvent = v.lVal; break;
    case d::EnableMotionEvent: p.enableMotionEvent = flagOf(v); break;
    case d::EnableDIOEvent: p.enableDIOEvent = flagOf(v); break;
    case d::BkColor: p.bkColor = std::uint32_t(v.lVal); break;
    case d::ListenAudioVolume: p.listenAudioVolume = v.lVal; break;
    case d::EnableAudio: p.enableAudio = flagOf(v); break;
    case d::CameraDigitalOutput: p.cameraDigitalOutput = flagOf(v); break;
    case d::ViewNum: p.viewNum = v.iVal; break;
    case d::AudioOutType: p.audioOutType = v.lVal; break;
    case d::CaptureFrame: p.captureFrame = v.lVal; break;
    case d::EnableCaptureFrame: p.enableCaptureFrame = flagOf(v); break;
    case d::MPEG4BitRate: p.mpeg4BitRate = v.iVal; break;
    case d::FrameHeight: p.frameHeight = v.iVal; break;
    case d::FrameWidth: p.frameWidth = v.iVal; break;
    case d::EnableSaveIDX: p.enableSaveIDX = flagOf(v); break;
    case d::MPEGFrameType: p.mpegFrameType = v.iVal; break;
    case d::MPEGIFrameInterval: p.mpegIFrameInterval = v.iVal; break;
    case d::EnableInternalCodec: p.enableInternalCodec = flagOf(v); break;
    case d::MotionEventPostRecSec: p.motionEventPostRecSec = v.lVal; break;
    case d::DIOEventPostRecSec: p.dioEventPostRecSec = v.lVal; break;
    case d::EnableCenterPosition: p.enableCenterPosition = v.lVal ? 1 : 0; break;
    case d::RelayAlias: p.relayAlias = textOf(v); break;
    case d::CameraModel: p.cameraModel = textOf(v); break;
    default: return DISP_E_MEMBERNOTFOUND;
  }
  onPropertyChanged(id);
  return S_OK;
}

// What a change does on the filter; without the filter's interface the value is only stored.
void CZPTViewerCtrlCtrl::onPropertyChanged(DISPID id) {
  ViewerProperties& p = props_;
  IZPTSourceConfig* c = config_.get();
  HRESULT h = S_OK;
  switch (id) {
    case d::CaptionData:
      if (p.captionData) UpdateCaption();
      else caption_.reset();
      break;
    case d::Channel:
      if (c) h = c->SetChannel(p.channel);
      break;
    case d::ID:
    case d::Password:
      if (c) h = c->SetAccount(p.id.c_str(), p.password.c_str());
      break;
    case d::IPAddress:
    case d::Port:
    case d::RelayAlias:
      if (c) h = c->SetAddress(p.ipAddress.c_str(), p.port, p.relayAlias.c_str());
      break;
    case d::OutputType:
      if (c) h = c->SetVideoEncoder(p.outputType & 0xFF);
      break;
    case d::EnableMotionEvent:
      if (c) h = c->SetEnableMotionEvent(p.enableMotionEvent & 0xFF);
      break;
    case d::EnableDIOEvent:
      if (c) h = c->SetEnableDIOEvent(p.enableDIOEvent & 0xFF);
      break;
    case d::BkColor:
      if (window_) window_->Invalidate();
      break;
    case d::ListenAudioVolume:
      if (audioRenderer_)
        if (auto basic = audioRenderer_.As<media::IBasicAudio>()) h = basic->put_Volume(p.listenAudioVolume);
      break;
    case d::CameraDigitalOutput:
      if (c) h = c->SetDigitalOutput(p.cameraDigitalOutput & 0xFF);
      break;
    case d::ViewNum: redrawCaption(); break;
    case d::AudioOutType:
      if (audioConfig_) h = audioConfig_->SetAudioEncoder(p.audioOutType & 0xFF);
      break;
    case d::CaptureFrame:
      if (c) h = c->SetCaptureFrame(p.captureFrame);
      break;
    case d::EnableCaptureFrame:
      if (c) h = c->SetEnableCaptureFrame(p.enableCaptureFrame & 0xFF);
      break;
    case d::MPEG4BitRate:
      if (c) {
        h = c->SetBitrate(p.mpeg4BitRate);
        std::uint16_t back = 0;
        if (SUCCEEDED(c->GetBitrate(&back))) p.mpeg4BitRate = std::int16_t(back);
      }
      break;
    case d::EnableSaveIDX:
      if (auto record = sourceAs<IZPTRecordControl>()) h = record->SetSaveIndex(p.enableSaveIDX & 0xFF);
      break;
    case d::MPEGFrameType:
      if (c) h = c->SetFrameType(p.mpegFrameType & 0xFF);
      break;
    case d::MPEGIFrameInterval:
      if (c) h = c->SetGOP(p.mpegIFrameInterval);
      break;
    case d::EnableInternalCodec:
      if (c) h = c->SetInternalCodec(p.enableInternalCodec & 0xFF);
      break;
    case d::MotionEventPostRecSec:
    case d::DIOEventPostRecSec:
      // The filter takes the digital-input seconds first.
      if (c) h = c->SetPostRecordSec(p.dioEventPostRecSec, p.motionEventPostRecSec);
      break;
    default: break;
  }
  // The property keeps its value; the filter's refusal is logged (its own range checks decide).
  if (FAILED(h)) UdpDebugPrintf("ZPTViewerCtrl: the filter refused property %ld (0x%08x)", long(id), unsigned(h));
}

// ---- the window ----

HRESULT CZPTViewerCtrlCtrl::CreateControlWindow(std::intptr_t parent, int x, int y, int width, int height,
                                                std::intptr_t* window) {
  if (window) *window = 0;
  if (window_) return E_FAIL;
  media::installWindowSupport();
  window_ = std::make_unique<ControlWindow>(this, ui::Window::FromHandle(ui::HWND(parent)));
  window_->MoveWindow(x, y, width, height);
  if (!createGraphAndSource()) {
    window_.reset();
    return E_FAIL;
  }
  window_->ShowWindow(true);
  serialCallback_.target = windowHandle();
  if (window) *window = windowHandle();
  return S_OK;
}

HRESULT CZPTViewerCtrlCtrl::DestroyControlWindow() {
  if (!window_) return S_FALSE;
  TeardownGraph();
  serialCallback_.target = 0;
  caption_.reset();
  window_.reset();
  return S_OK;
}

HRESULT CZPTViewerCtrlCtrl::GetControlWindow(std::intptr_t* window) {
  if (!window) return E_POINTER;
  *window = windowHandle();
  return window_ ? S_OK : S_FALSE;
}

std::intptr_t CZPTViewerCtrlCtrl::windowHandle() const { return window_ ? std::intptr_t(window_->hwnd()) : 0; }

std::intptr_t CZPTViewerCtrlCtrl::onWindowMessage(unsigned msg, std::uintptr_t wp, std::intptr_t) {
  ComPtr<IUnknown> hold(unknown());
  switch (msg) {
    case WM_GRAPHNOTIFY: OnGraphNotify(); return 0;
    case WM_ZPT_SESSION_STATUS: onSessionStatus(long(wp)); return 0;
    case WM_ZPT_SERIAL_DATA: onSerialDataMessage(); return 0;
    default: return 0;
  }
}

void CZPTViewerCtrlCtrl::onResize() {
  if (!graph_ || !window_) return;
  if (auto video = graph_.As<media::IVideoWindow>()) {
    const ui::Rect r = window_->ClientRect();
    (void)video->SetWindowPosition(0, 0, r.Width(), r.Height());  // a renderer without a window has none to move
  }
  redrawCaption();
}

void CZPTViewerCtrlCtrl::onKeyDown(unsigned key, unsigned shift) {
  ComPtr<IUnknown> hold(unknown());
  std::int16_t code = std::int16_t(key);
  fire(viewer_event::KeyDown, {Variant::byRef(&code), Variant(std::int16_t(shift))});
}

void CZPTViewerCtrlCtrl::onKeyUp(unsigned key, unsigned shift) {
  ComPtr<IUnknown> hold(unknown());
  if (key == 0x1B) {  // Escape leaves full screen
    if (fullScreen_) ToggleFullScreen();
  } else if (key == 'F' || key == 'f') {
    ToggleFullScreen();
  }
  redrawCaption();
  std::int16_t code = std::int16_t(key);
  fire(viewer_event::KeyUp, {Variant::byRef(&code), Variant(std::int16_t(shift))});
}

void CZPTViewerCtrlCtrl::onMouse(DISPID event, unsigned button, unsigned shift, int x, int y) {
  ComPtr<IUnknown> hold(unknown());
  fire(event, {Variant(std::int16_t(button)), Variant(std::int16_t(shift)), Variant(std::int32_t(x)),
               Variant(std::int32_t(y))});
}

}  // namespace zpt
