#include "zpt_viewer_ctrl.h"

#include <cstdio>

#include "com/creation.h"

namespace mgr {

namespace d = zpt::viewer_dispid;

CZPTViewerCtrl::~CZPTViewerCtrl() {
  Unadvise();
  DestroyControl();
}

bool CZPTViewerCtrl::Create(std::intptr_t parent, int x, int y, int width, int height) {
  if (control_) return true;
  com::ComPtr<com::IDispatch> control;
  if (com::FAILED(com::createInstance(zpt::CLSID_ZPTViewerCtrl, control)) || !control) return false;
  auto windowed = control.As<zpt::IZPTViewerWindow>();
  std::intptr_t window = 0;
  if (!windowed || com::FAILED(windowed->CreateControlWindow(parent, x, y, width, height, &window))) return false;
  control_ = control;
  windowed_ = windowed;
  window_ = window;
  return true;
}

bool CZPTViewerCtrl::Advise(com::IDispatch* sink) {
  auto container = control_.As<com::IConnectionPointContainer>();
  if (!container || com::FAILED(container->FindConnectionPoint(zpt::DIID_DZPTViewerCtrlEvents, point_.put())))
    return false;
  return com::SUCCEEDED(point_->Advise(sink, &cookie_));
}

void CZPTViewerCtrl::Unadvise() {
  if (point_ && cookie_ != 0) (void)point_->Unadvise(cookie_);  // an advice that is gone is ended
  cookie_ = 0;
  point_ = {};
}

void CZPTViewerCtrl::DestroyControl() {
  if (windowed_) (void)windowed_->DestroyControlWindow();  // one never made or gone already: nothing to do
  windowed_ = {};
  control_ = {};
  window_ = 0;
}

com::Variant CZPTViewerCtrl::Get(com::DISPID id) const {
  com::Variant v;
  if (control_ && com::FAILED(com::invokeDispatch(control_.get(), id, com::DISPATCH_PROPERTYGET, {}, &v))) return {};
  return v;
}

void CZPTViewerCtrl::Put(com::DISPID id, com::Variant value) {
  if (!control_) return;
  // The control keeps its value when it refuses the new one; the log says which property.
  if (const com::HRESULT h = com::invokeDispatch(control_.get(), id, com::DISPATCH_PROPERTYPUT, {value});
      com::FAILED(h))
    std::fprintf(stderr, "QMXManager4: the viewer control refused property %d (0x%08x)\n", int(id), unsigned(h));
}

bool CZPTViewerCtrl::Call(com::DISPID id, std::initializer_list<com::Variant> args) {
  com::Variant r;
  if (!control_ || com::FAILED(com::invokeDispatch(control_.get(), id, com::DISPATCH_METHOD, args, &r))) return false;
  return r.vt == com::VT_BOOL && r.boolVal != com::VARIANT_FALSE;
}

namespace {
std::int32_t I4(const com::Variant& v) {
  com::Variant out;
  return com::SUCCEEDED(com::VariantChangeType(&out, &v, 0, com::VT_I4)) ? out.lVal : 0;
}
}  // namespace

std::string CZPTViewerCtrl::GetCameraName() {
  com::Variant v = Get(d::CameraName);
  return v.vt == com::VT_BSTR ? com::bstrToUtf8(v.bstrVal) : std::string();
}
void CZPTViewerCtrl::SetCaptionData(std::int16_t flags) { Put(d::CaptionData, com::Variant(flags)); }
std::int32_t CZPTViewerCtrl::GetChannel() { return I4(Get(d::Channel)); }
std::int32_t CZPTViewerCtrl::GetOCXState() const { return I4(Get(d::OCXState)); }
void CZPTViewerCtrl::SetEnableMotionEvent(bool on) { Put(d::EnableMotionEvent, com::Variant(on)); }
void CZPTViewerCtrl::SetEnableDIOEvent(bool on) { Put(d::EnableDIOEvent, com::Variant(on)); }
void CZPTViewerCtrl::SetListenAudioVolume(std::int32_t v) { Put(d::ListenAudioVolume, com::Variant(v)); }
void CZPTViewerCtrl::SetEnableAudio(bool on) { Put(d::EnableAudio, com::Variant(on)); }
void CZPTViewerCtrl::SetCameraDigitalOutput(bool on) { Put(d::CameraDigitalOutput, com::Variant(on)); }
void CZPTViewerCtrl::SetViewNum(std::int16_t n) { Put(d::ViewNum, com::Variant(n)); }
std::int16_t CZPTViewerCtrl::GetMPEG4BitRate() { return static_cast<std::int16_t>(I4(Get(d::MPEG4BitRate))); }
void CZPTViewerCtrl::SetMPEG4BitRate(std::int16_t v) { Put(d::MPEG4BitRate, com::Variant(v)); }
std::int16_t CZPTViewerCtrl::GetFrameHeight() { return static_cast<std::int16_t>(I4(Get(d::FrameHeight))); }
std::int16_t CZPTViewerCtrl::GetFrameWidth() { return static_cast<std::int16_t>(I4(Get(d::FrameWidth))); }
void CZPTViewerCtrl::SetEnableSaveIDX(bool on) { Put(d::EnableSaveIDX, com::Variant(on)); }
void CZPTViewerCtrl::SetEnableInternalCodec(bool on) { Put(d::EnableInternalCodec, com::Variant(on)); }
void CZPTViewerCtrl::SetMotionEventPostRecSec(std::int32_t s) { Put(d::MotionEventPostRecSec, com::Variant(s)); }
void CZPTViewerCtrl::SetDIOEventPostRecSec(std::int32_t s) { Put(d::DIOEventPostRecSec, com::Variant(s)); }
bool CZPTViewerCtrl::Capture(const std::string& f) { return Call(d::Capture, {com::Variant(f)}); }
bool CZPTViewerCtrl::StopControl() { return Call(d::Stop, {}); }
bool CZPTViewerCtrl::Preview() { return Call(d::Preview, {}); }
bool CZPTViewerCtrl::PreviewCapture(const std::string& f) { return Call(d::PreviewCapture, {com::Variant(f)}); }
bool CZPTViewerCtrl::PutFrameResolution(std::int32_t h, std::int32_t w) {
  return Call(d::PutFrameResolution, {com::Variant(h), com::Variant(w)});
}
bool CZPTViewerCtrl::PutAccount(const std::string& id, const std::string& pw) {
  return Call(d::PutAccount, {com::Variant(id), com::Variant(pw)});
}
bool CZPTViewerCtrl::PutAddress(const std::string& a, std::int32_t port, const std::string& alias) {
  return Call(d::PutAddress, {com::Variant(a), com::Variant(port), com::Variant(alias)});
}
bool CZPTViewerCtrl::FileSnapShot(const std::string& f) { return Call(d::FileSnapShot, {com::Variant(f)}); }
bool CZPTViewerCtrl::PutCamCtlString(std::int16_t id, const std::string& hex, std::int16_t size) {
  return Call(d::PutCamCtlString, {com::Variant(id), com::Variant(hex), com::Variant(size)});
}
bool CZPTViewerCtrl::PutCamCtl(std::int16_t id, std::int32_t value, std::int16_t size) {
  return Call(d::PutCamCtl, {com::Variant(id), com::Variant(value), com::Variant(size)});
}
bool CZPTViewerCtrl::PutCamCtlEx(std::int16_t ch, std::int16_t id, std::int32_t value, std::int16_t size) {
  return Call(d::PutCamCtlEx, {com::Variant(ch), com::Variant(id), com::Variant(value), com::Variant(size)});
}
bool CZPTViewerCtrl::PutCamCtlStringEx(std::int16_t ch, std::int16_t id, const std::string& hex, std::int16_t size) {
  return Call(d::PutCamCtlStringEx, {com::Variant(ch), com::Variant(id), com::Variant(hex), com::Variant(size)});
}
bool CZPTViewerCtrl::SelectChannel(std::int16_t ch) { return Call(d::SelectChannel, {com::Variant(ch)}); }

}  // namespace mgr
