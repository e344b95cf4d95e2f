// The main window as the dialogs' host (DialogHost): camera commands on a view, the camera
// panel's choices and apply buttons, the wait box, the cells' pop-ups, the companion libraries'
// tables, and the serial port of the remote controller.
#include "device_links.h"
#include "manager/core/camera_panel_commands.h"
#include "manager/core/camera_panel_texts.h"
#include "manager/ui/camera_control_dlg.h"
#include "manager/ui/ctrl_messages.h"
#include "manager/ui/indicator_dlg.h"
#include "qmx_manager_dlg.h"
#include "ui/cursors.h"
#include "ui/message_box.h"

namespace mgr {
namespace {

// The remote controller's port of the main window's device links.
class LinksSerialPort : public SerialBridge {
 public:
  explicit LinksSerialPort(CDeviceLinks& links) : links_(links) {}
  bool IsOpen() const override { return links_.SerialPort().IsOpen(); }
  int Open(const SerialPortSettings& s) override { return links_.OpenSerialPort(s); }
  int StartReadThread() override { return links_.SerialPort().StartReadThread(); }
  void Close() override { links_.CloseSerialPort(); }

 private:
  CDeviceLinks& links_;
};

}  // namespace

void CQMXManagerDlg::RegisterDialogHandlers() {
  libraries_.Load();  // the start-up checked both; the dialogs call through these tables
  OnClickId(kNumericListChoice, [this](ui::WPARAM, ui::LPARAM value) {
    CameraPanelCommands(*this).BitrateChoice(static_cast<int>(value));
  });
  OnClickId(kResolutionListChoice, [this](ui::WPARAM, ui::LPARAM code) {
    CameraPanelCommands(*this).ResolutionChoice(static_cast<int>(code));
  });
  OnClickId(kQualityListChoice, [](ui::WPARAM, ui::LPARAM) {});  // no camera command takes it
  static constexpr struct {
    int id;
    void (CCameraControlDlg::*apply)();
  } kApply[] = {{1097, &CCameraControlDlg::ApplyCamCtl1021},
                {1098, &CCameraControlDlg::ApplyCamCtl1031},
                {1099, &CCameraControlDlg::ApplyCamCtl1061},
                {1102, &CCameraControlDlg::ApplyCamCtl1020}};
  for (const auto& a : kApply)
    OnClickId(a.id, [this, apply = a.apply](ui::WPARAM, ui::LPARAM) {
      if (auto* panel = dynamic_cast<CCameraControlDlg*>(panel_)) (panel->*apply)();
    });
}

void CQMXManagerDlg::CreateCellPopups() {
  for (int view = 0; view < kVisibleViews; ++view) {
    CLiveViewCell* cell = Visible(view);
    if (settings_->ini.dSound != 0) indicators_[view] = Parts().MakeIndicator(cell);
    if (settings_->ini.enableAudioConsole != 0) channelPopups_[view] = Parts().MakeChannelPopup(cell, view);
  }
}

void CQMXManagerDlg::ShowIndicator(int view) {
  if (auto* lamp = dynamic_cast<CIndicatorDlg*>(Indicator(view))) lamp->Show();
}

void CQMXManagerDlg::HideIndicatorLater(int view) {
  if (auto* lamp = dynamic_cast<CIndicatorDlg*>(Indicator(view))) lamp->HideLater();
}

bool CQMXManagerDlg::PutCamCtlEx(int view, int channel, int control, int value, int size) {
  CLiveViewCell* cell = Cell(view);
  return cell &&
         cell->CZPTViewerCtrl::PutCamCtlEx(static_cast<std::int16_t>(channel), static_cast<std::int16_t>(control),
                                           value, static_cast<std::int16_t>(size));
}

bool CQMXManagerDlg::PutFrameResolution(int view, int height, int width) {
  CLiveViewCell* cell = Cell(view);
  return cell && cell->CZPTViewerCtrl::PutFrameResolution(height, width);
}

SerialBridge& CQMXManagerDlg::SerialPort() {
  if (!serial_) serial_ = std::make_unique<LinksSerialPort>(*links_);
  return *serial_;
}

void CQMXManagerDlg::SetSerialPort(std::unique_ptr<SerialBridge> port) {
  if (serial_ && serial_->IsOpen()) serial_->Close();
  serial_ = std::move(port);
}

void CQMXManagerDlg::ToggleTalkChannel(int view) {
  if (IsVisibleView(view)) links_->ToggleTalkChannel(view);
}

int CQMXManagerDlg::RunPleaseWait() {
  ui::WaitCursor wait;
  return Parts().RunPleaseWait(this);
}

void CQMXManagerDlg::After(int ms, std::function<void()> fn) {
  After(static_cast<std::uint32_t>(ms < 0 ? 0 : ms), std::move(fn));
}

int CQMXManagerDlg::ShowBox(const std::string& text, const std::string& caption, unsigned flags) {
  return ui::MessageBox(this, text, caption, flags);
}

}  // namespace mgr
