#pragma once
// The manager's wrapper of one viewer control: each operation is one dispatch call on the
// control by its dispatch id. A call that fails gives FALSE, 0 or "" and never throws.
#include <cstdint>
#include <string>

#include "com/connection_point.h"
#include "com/dispatch.h"
#include "com/ptr.h"
#include "viewerctrl/zpt_viewer_interfaces.h"

namespace mgr {

class CZPTViewerCtrl {
 public:
  CZPTViewerCtrl() = default;
  virtual ~CZPTViewerCtrl();
  CZPTViewerCtrl(const CZPTViewerCtrl&) = delete;
  CZPTViewerCtrl& operator=(const CZPTViewerCtrl&) = delete;

  // Creates the control by its class id with its window a child of parent at the rectangle;
  // false when the class is not registered or its window cannot be made.
  bool Create(std::intptr_t parent, int x, int y, int width, int height);
  // The events go to sink until Unadvise; the window goes with DestroyControl.
  bool Advise(com::IDispatch* sink);
  void Unadvise();
  void DestroyControl();
  bool IsCreated() const { return static_cast<bool>(control_); }
  std::intptr_t ControlWindow() const { return window_; }

  std::string GetCameraName();
  void SetCaptionData(std::int16_t flags);
  std::int32_t GetChannel();
  std::int32_t GetOCXState() const;
  void SetEnableMotionEvent(bool on);
  void SetEnableDIOEvent(bool on);
  void SetListenAudioVolume(std::int32_t volume);
  void SetEnableAudio(bool on);
  void SetCameraDigitalOutput(bool on);
  void SetViewNum(std::int16_t number);
  std::int16_t GetMPEG4BitRate();
  void SetMPEG4BitRate(std::int16_t value);
  std::int16_t GetFrameHeight();
  std::int16_t GetFrameWidth();
  void SetEnableSaveIDX(bool on);
  void SetEnableInternalCodec(bool on);
  void SetMotionEventPostRecSec(std::int32_t seconds);
  void SetDIOEventPostRecSec(std::int32_t seconds);
  bool Capture(const std::string& fileName);
  // The cell's Stop goes through its own virtual operation (CLiveViewCell::Stop).
  bool StopControl();
  bool Preview();
  bool PreviewCapture(const std::string& fileName);
  bool PutFrameResolution(std::int32_t height, std::int32_t width);
  bool PutAccount(const std::string& id, const std::string& password);
  bool PutAddress(const std::string& address, std::int32_t port, const std::string& relayAlias);
  bool FileSnapShot(const std::string& fileName);
  bool PutCamCtlString(std::int16_t controlId, const std::string& hex, std::int16_t size);
  bool PutCamCtl(std::int16_t controlId, std::int32_t value, std::int16_t size);
  bool PutCamCtlEx(std::int16_t channel, std::int16_t controlId, std::int32_t value, std::int16_t size);
  bool PutCamCtlStringEx(std::int16_t channel, std::int16_t controlId, const std::string& hex, std::int16_t size);
  bool SelectChannel(std::int16_t channel);

 private:
  com::Variant Get(com::DISPID id) const;
  void Put(com::DISPID id, com::Variant value);
  bool Call(com::DISPID id, std::initializer_list<com::Variant> args);

  com::ComPtr<com::IDispatch> control_;
  com::ComPtr<zpt::IZPTViewerWindow> windowed_;
  com::ComPtr<com::IConnectionPoint> point_;
  com::DWORD cookie_ = 0;
  std::intptr_t window_ = 0;
};

}  // namespace mgr
