#include "viewerctrl/dispatch_members.h"

#include "viewerctrl/zpt_viewer_interfaces.h"

namespace zpt {

using namespace com;
namespace d = viewer_dispid;

namespace {
DispatchMember prop(const char* name, DISPID id, VARTYPE type, bool readOnly = false) {
  return DispatchMember{name, id, MemberKind::Property, type, {}, readOnly};
}
DispatchMember method(const char* name, DISPID id, std::vector<VARTYPE> params, VARTYPE result = VT_BOOL) {
  return DispatchMember{name, id, MemberKind::Method, result, std::move(params), false};
}
}  // namespace

const DispatchTable& viewerDispatchTable() {
  static const DispatchTable table({
      prop("CameraName", d::CameraName, VT_BSTR),
      prop("CaptionData", d::CaptionData, VT_I2),
      prop("Channel", d::Channel, VT_I4),
      prop("FileName", d::FileName, VT_BSTR),
      prop("OCXState", d::OCXState, VT_I4),
      prop("ID", d::ID, VT_BSTR),
      prop("IPAddress", d::IPAddress, VT_BSTR),
      prop("OutputType", d::OutputType, VT_I2),
      prop("Password", d::Password, VT_BSTR),
      prop("Port", d::Port, VT_I4),
      prop("SocketType", d::SocketType, VT_I4),
      prop("FPSEvent", d::FPSEvent, VT_I4),
      prop("EnableMotionEvent", d::EnableMotionEvent, VT_BOOL),
      prop("EnableDIOEvent", d::EnableDIOEvent, VT_BOOL),
      prop("BkColor", d::BkColor, VT_I4),
      prop("ListenAudioVolume", d::ListenAudioVolume, VT_I4),
      prop("EnableAudio", d::EnableAudio, VT_BOOL),
      prop("CameraDigitalOutput", d::CameraDigitalOutput, VT_BOOL),
      prop("ViewNum", d::ViewNum, VT_I2),
      prop("AudioOutType", d::AudioOutType, VT_I4),
      prop("CaptureFrame", d::CaptureFrame, VT_I4),
      prop("EnableCaptureFrame", d::EnableCaptureFrame, VT_BOOL),
      prop("MPEG4BitRate", d::MPEG4BitRate, VT_I2),
      prop("FrameHeight", d::FrameHeight, VT_I2),
      prop("FrameWidth", d::FrameWidth, VT_I2),
      prop("EnableSaveIDX", d::EnableSaveIDX, VT_BOOL),
      prop("MPEGFrameType", d::MPEGFrameType, VT_I2),
      prop("MPEGIFrameInterval", d::MPEGIFrameInterval, VT_I2),
      prop("EnableInternalCodec", d::EnableInternalCodec, VT_BOOL),
      prop("MotionEventPostRecSec", d::MotionEventPostRecSec, VT_I4),
      prop("DIOEventPostRecSec", d::DIOEventPostRecSec, VT_I4),
      prop("EnableCenterPosition", d::EnableCenterPosition, VT_I4),
      prop("RelayAlias", d::RelayAlias, VT_BSTR),
      prop("CameraModel", d::CameraModel, VT_BSTR),
      prop("hWnd", d::hWnd, VT_INT_PTR, true),
      method("Capture", d::Capture, {VT_BSTR}),
      method("Stop", d::Stop, {}),
      method("Preview", d::Preview, {}),
      method("PreviewCapture", d::PreviewCapture, {VT_BSTR}),
      method("ToggleFullScreen", d::ToggleFullScreen, {}),
      method("PutFrameResolution", d::PutFrameResolution, {VT_I4, VT_I4}),
      method("PutAccount", d::PutAccount, {VT_BSTR, VT_BSTR}),
      method("PutAddress", d::PutAddress, {VT_BSTR, VT_I4, VT_BSTR}),
      method("PutOSD", d::PutOSD, {VT_I2, VT_I2, VT_I2, VT_COLOR, VT_I2, VT_BSTR}),
      method("FileSnapShot", d::FileSnapShot, {VT_BSTR}),
      method("BufSnapShot", d::BufSnapShot, {VT_BYREF | VT_I4, VT_BYREF | VT_I4}),
      method("PutCamCtlString", d::PutCamCtlString, {VT_I2, VT_BSTR, VT_I2}),
      method("PutCamCtl", d::PutCamCtl, {VT_I2, VT_I4, VT_I2}),
      method("PutServerFPS", d::PutServerFPS, {VT_I2}),
      method("SetScreenMode", d::SetScreenMode, {VT_I4, VT_I4}),
      method("SetScreenUserMode", d::SetScreenUserMode, {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I2}),
      method("PutCamCtlEx", d::PutCamCtlEx, {VT_I2, VT_I2, VT_I4, VT_I2}),
      method("PutCamCtlStringEx", d::PutCamCtlStringEx, {VT_I2, VT_I2, VT_BSTR, VT_I2}),
      method("SelectChannel", d::SelectChannel, {VT_I2}),
      method("AboutBox", d::AboutBox, {}, VT_EMPTY),
  });
  return table;
}

const char* viewerString(int id) {
  switch (id) {
    case 1: return "ZPTViewerCtrl Control";
    case 2: return "ZPTViewerCtrl Property Page";
    case 200: return "General";
    default: return "";
  }
}

}  // namespace zpt
