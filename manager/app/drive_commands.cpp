// The recording drive chosen from the pop-up list under the drive gauge (1053).
#include "main_commands.h"
#include "manager/ui/drive_list_box.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"
#include "ui/monitors.h"
#include "ui/owned_popup.h"

namespace mgr {
namespace {
constexpr int kDriveListId = 1035;
constexpr int kDriveListWidth = 160, kDriveListHeight = 120;
}  // namespace

void CMainCommands::ScanDrive() {
  ui::Window* gauge = dlg_.SkinPart(1053);
  if (gauge == nullptr) return;
  if (driveList_ == nullptr) {
    driveList_ = new CDriveListBox(&dlg_, kDriveListId);
    ui::MakeOwnedPopup(driveList_, &dlg_);  // its notices still go to the main window
  }
  driveList_->ResetContent();
  driveList_->FillDrives();
  const ui::Rect g = gauge->ScreenRect();
  int y = g.bottom;
  // Kept inside this instance's monitor (the second instance) or the screen's height.
  const auto m = ui::MonitorById(dlg_.Run().monitor);
  const ui::Rect area = m ? m->bounds : ui::MonitorOfWindow(&dlg_).bounds;
  if (y + kDriveListHeight > area.bottom) y = area.bottom - kDriveListHeight;
  driveList_->MoveWindow(g.left, y, kDriveListWidth, kDriveListHeight);
  driveList_->SelectDrive(dlg_.Settings().node.driveName);
  driveList_->ShowWindow(true);
  driveList_->SetFocus();
  // Where it went against the gauge: dx 0, dy 0 unless moved up to stay on the monitor.
  const ui::Rect at = driveList_->ScreenRect();
  dlg_.Trace(-1, "drive_list",
             "entries=" + std::to_string(driveList_->GetCount()) + " selected=" + Quoted(driveList_->GetDrive()) +
                 " dx=" + std::to_string(at.left - g.left) + " dy=" + std::to_string(at.top - g.bottom));
}

void CMainCommands::DriveChosen() {
  if (driveList_ == nullptr) return;
  const std::string drive = driveList_->GetDrive();
  if (drive.empty()) return;
  dlg_.SetRecordingDrive(drive);
  (void)dlg_.Post(ui::WM_TIMER, 1, 0);  // the gauges once, for the new drive (a closing window needs none)
  dlg_.Trace(-1, "drive", "name=" + Quoted(drive));
}

}  // namespace mgr
