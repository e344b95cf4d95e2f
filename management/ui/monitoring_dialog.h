// CMonitoring ("Viewer"): the live picture of one device in the viewer control, without sound.
#pragma once

#include <cstdint>
#include <string>

#include "com/ptr.h"
#include "ui/dialog.h"
#include "viewerctrl/zpt_viewer_interfaces.h"

namespace mqtui {

struct MonitoringTarget {
  std::string address;
  std::uint16_t port = 1852;
  std::string id, password;
};

class MonitoringDialog : public ui::Dialog {
 public:
  MonitoringDialog(ui::Window* parent, MonitoringTarget target);
  ~MonitoringDialog() override;
  // The control (null when it could not be made); tests read its properties.
  com::IDispatch* control() const { return control_.get(); }
  const std::string& failure() const { return failure_; }

 protected:
  bool OnInitDialog() override;
  void OnSize(int width, int height) override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnDestroy() override;

 private:
  MonitoringTarget target_;
  com::ComPtr<com::IDispatch> control_;
  com::ComPtr<zpt::IZPTViewerWindow> window_;
  std::intptr_t controlHwnd_ = 0;
  std::string failure_;
};

}  // namespace mqtui
