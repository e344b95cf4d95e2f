// Closing and shutdown, suspend, drives that come and go, the space keeper and the save
// folder, and the window's background.
#include <filesystem>

#include "device_tree_ctrl.h"
#include "main_commands.h"
#include "manager/core/cam_info.h"
#include "manager/core/manager_ini.h"
#include "manager/core/save_folder.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"
#include "ui/close_signals.h"
#include "ui/drive_notify.h"
#include "ui/painter.h"
#include "ui/suspend_notice.h"
#include "win/drive_map.h"
#include "win/path.h"

namespace mgr {

CQMXManagerDlg::~CQMXManagerDlg() {
  ShutdownWindow();
  Destroy();
  keeper_.Stop(true);
}

void CQMXManagerDlg::OnClose() { Close(); }

// The close command: with a password set the prompt comes first; cancelled, the window stays.
void CQMXManagerDlg::Close() {
  if (closing_) return;
  if (run_.passwordEnabled && Parts().RunPassword(this, run_.isAdmin) != ui::IDOK) {
    ShowWindow(true);
    return;
  }
  closing_ = true;
  EndDialog(ui::IDOK);
}

void CQMXManagerDlg::OnDestroy() { ShutdownWindow(); }

// Every timer first, then the keeper, the takes, the controls, and the settings last: no
// handler runs on a camera record once it is freed.
void CQMXManagerDlg::ShutdownWindow() {
  if (destroyed_) return;
  destroyed_ = true;
  closing_ = true;
  for (std::uint32_t id : {6u, 0u, 1u, 3u, 4u}) (void)KillTimer(id);  // on our own live window: it cannot fail
  if (deviceTree_) deviceTree_->StopTimers();
  if (commandsPart_) commandsPart_->Runner().Cancel();
  for (auto& [id, fn] : afters_) (void)KillTimer(id);
  afters_.clear();
  for (auto& cell : cellObjects_)
    if (cell) cell->ArmReconnectTimer(false);
  ui::StopCloseOnSignals();
  if (GetMainWindowState() == this) SetMainWindowState(nullptr);
  drag_ = {};
  driveNotifier_.reset();
  suspendNotice_.reset();
  shutdown_.keeperMs = (StopSpaceMgr(true), keeper_.lastStopMs());
  std::array<RecordingCell*, 16> visible{}, hidden{};
  for (int i = 0; i < 16; ++i) visible[i] = Visible(i), hidden[i] = cells_.hidden[i];
  finalCount_ = &shutdown_.finalised;  // counted as the core reports each final name
  control_.FinaliseAllRecordings(visible, hidden);
  finalCount_ = nullptr;
  // The sender closed whatever the talk-back mode, and the remote controller's port.
  links_->StopTalkBack();
  links_->CloseSerialPort();
  for (auto& cell : cellObjects_)
    if (cell) cell->ReleaseViewer();
  shutdown_.saved = SaveSettings();
  if (run_.report) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "shutdown finalised=%d tmp_left=%d saved=%d keeper_ms=%ld tick_p99_ms=%.1f tick_max_ms=%.1f",
                  shutdown_.finalised, LeftTemporaryFiles(), shutdown_.saved ? 1 : 0, shutdown_.keeperMs,
                  run_.report->TickPercentile(0.99), run_.report->TickMax());
    run_.report->Line(line);
  }
}

// The ".tmp" files left in the save folder of every recording drive.
int CQMXManagerDlg::LeftTemporaryFiles() {
  int n = 0;
  for (const std::string& root : RecordingDriveRoots()) {
    std::string native;
    if (win::toNativePath(root + options_.saveFolder, native) != win::ERROR_SUCCESS) continue;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(native, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      n += it->path().extension() == ".tmp";
  }
  return n;
}

void CQMXManagerDlg::StopAllForSuspend() {
  Trace(-1, "suspend", "");
  for (LiveCell* cell : cells_.visible)  // every visible cell, on a position or not
    if (cell && cell->State() != kCellIdle) control_.StopChannel(*cell, true);
  for (LiveCell* cell : cells_.hidden)
    if (cell && cell->State() == kCellCapture) control_.CloseChannel(*cell, kReasonSchedule, true);
}

void CQMXManagerDlg::OnDeviceChange(ui::WPARAM event) {
  if (event != ui::DBT_DEVICEARRIVAL && event != ui::DBT_DEVICEREMOVECOMPLETE) return;
  Trace(-1, "device_change", event == ui::DBT_DEVICEARRIVAL ? "arrival=1" : "removal=1");
  StopSpaceMgr(true);
  StartSpaceMgr();
  if (win::drives()->driveType(options_.driveName) == win::DRIVE_NO_ROOT_DIR) {
    (void)Post(ui::WM_TIMER, 1, 0);  // on our own live window: it cannot fail
  }
  if (event == ui::DBT_DEVICEREMOVECOMPLETE) control_.EndTakesOnMissingDrives();
}

void CQMXManagerDlg::StartSpaceMgr() { keeper_.Start(); }

int CQMXManagerDlg::StopSpaceMgr(bool terminate) { return keeper_.Stop(terminate); }

bool CQMXManagerDlg::ChangeSaveFolder(const std::string& name, std::string* why) {
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    Trace(-1, "folder", "name=" + Quoted(name) + " ok=0 reason=" + Quoted(reason));
    return false;
  };
  if (!IsPlainFolderName(name)) return refuse("not one plain folder name");
  if (control_.AnyTakeRunning()) return refuse("recording");
  StopSpaceMgr(true);
  std::string failed;
  const bool ok = ChangeSaveFolderOnDrives(RecordingDriveRoots(), options_.saveFolder, name, &failed);
  if (ok && !WriteSaveFolder(settings_->iniPath(), name)) {
    // The name could not be kept: the folders go back where the settings say they are.
    ChangeSaveFolderOnDrives(RecordingDriveRoots(), name, options_.saveFolder);
    StartSpaceMgr();
    return refuse("QMXManager.ini not written");
  }
  if (ok) {
    options_.saveFolder = name;
    settings_->ini.saveFolder = name;
    SaveSettings();
  }
  StartSpaceMgr();
  if (!ok) return refuse(("not moved on " + failed).c_str());
  Trace(-1, "folder", "name=" + Quoted(name) + " ok=1");
  return true;
}

void CQMXManagerDlg::OnEraseBackground(ui::Painter& p) {
  p.FillRect(ClientRect(), fullScreen_ ? 0x000000 : ui::Rgb(0x18, 0x1C, 0x24));
}

void CQMXManagerDlg::OnPaint(ui::Painter&) {
  if (displayChangePending_ && !fullScreen_) {
    displayChangePending_ = false;
    CentreOnMonitor();
    SetLayout(division_, 0);
  }
}

}  // namespace mgr
