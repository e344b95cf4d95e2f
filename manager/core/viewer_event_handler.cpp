#include "manager/core/viewer_event_handler.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include "debug/udp_debug_printf.h"
#include "manager/core/cam_info.h"
#include "manager/core/language_table.h"
#include "manager/core/recording_cleanup.h"
#include "manager/core/recording_name.h"

namespace mgr {
namespace {

// The warning slot of each failure kind (ErrorNo2 .. ErrorNo5, ErrorNo6).
int SlotOfKind(int kind) { return kind == kFailTooMany ? 6 : kind; }

constexpr int kStateRunningBit = 0x8000;  // OCXState: the graph runs

// Stopped cell: base.tmp and base.idx get their final names, the first try and 50 more.
std::string FinaliseAfterFailure(const std::string& base, std::time_t end, const RetryPolicy& policy) {
  const std::string avi = RecordingFileName(base, end, ".avi");
  const bool moved = MoveWithRetries(base + ".tmp", avi, policy) == win::ERROR_SUCCESS;
  MoveWithRetries(base + ".idx", RecordingFileName(base, end, ".idx"), policy);
  return moved ? avi : std::string();
}

}  // namespace

const std::string& ViewerEventHandler::Warning(int kind) const {
  const int slot = SlotOfKind(kind);
  return settings_.warnings[slot >= 0 && slot < 7 ? slot : 0];
}

std::string ViewerEventHandler::OverlayText(int kind) const {
  const bool retry = kind != kFailLogin && kind != kFailStream && kind != kFailTooMany;
  const char* second = retry ? GetLangText(4, "\nReconnecting Server ......\nClick here to Cancel")
                             : GetLangText(3, "\n\nClick here to cancel");
  return Warning(kind) + "\n" + second;
}

void ViewerEventHandler::UpdateChannelState(LiveCell& cell, int event) {
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return;
  const int state = cell.State() & 0xFF;
  const int view = cell.ViewNumber();
  const bool reserved = cam->m_reserved[c] != 0;
  int image = 0;
  if (event == 0 && state != kCellCapture && settings_.dSound != 0) host_.HideIndicatorLater(view);
  if (event == 0 || event == 2) {
    switch (state) {
      case kCellPreview: image = reserved ? 8 : 2; break;
      case kCellPreviewCapture: image = 4; break;
      case kCellCapture: image = 3; break;
      default: image = reserved ? 7 : 1; break;
    }
  } else if (event == 1) {
    if (state != kCellCapture && settings_.dSound != 0) {
      host_.PlayAlert("notify.wav");
      if (cell.IsShown()) host_.ShowIndicator(view);
    }
    image = 6;
  } else if (event == 4) {
    if (settings_.mSound == 1) host_.PlayAlert("notify2.wav");
    image = 5;
  } else {
    return;
  }
  host_.SetTreeImage(*cam, c, image);
  static constexpr const char* kNames[] = {"dio", "dio", "motion", "", "motion"};
  host_.Trace(view, kNames[event], event == 1 || event == 4 ? "on=1" : "on=0");
}

void ViewerEventHandler::CameraName(LiveCell& cell, const std::string& name) {
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return;
  const std::string text = host_.ChannelText(*cam, c);
  if (!text.empty() && text.back() == ')') return;
  host_.SetChannelText(*cam, c, text + " (" + name + ")");
}

void ViewerEventHandler::Failed(LiveCell& cell, int kind) {
  if (Busy(cell.ViewNumber())) return;
  if (IsVisibleView(cell.ViewNumber())) ShowReconnectOverlay(cell, kind);
  else FailRecorder(cell, kind);
}

void ViewerEventHandler::LoginFail(LiveCell& cell, int reason) {
  if (reason == 1) Failed(cell, kFailTooMany);
  else if (reason == 2) Failed(cell, kFailLogin);
}

void ViewerEventHandler::ShowReconnectOverlay(LiveCell& cell, int kind) {
  if (cell.ReconnectReason() != 0) return;
  const int view = cell.ViewNumber();
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  const int state = cell.State() & 0xFF;
  cell.Stop();
  if (state == kCellPreviewCapture && cam != nullptr && c >= 0) {
    const std::string avi = FinaliseAfterFailure(cam->m_currentFile[c], host_.Now(), RetryPolicy{51, 0, {}});
    if (!avi.empty()) {
      host_.Trace(view, "file_final", avi);
      DeleteShortRecordings(avi);
    }
  }
  if (cam != nullptr && c >= 0) host_.SetTreeImage(*cam, c, 9);
  host_.ShowReconnectButton(view, OverlayText(kind));
  cell.SetReconnectReason(kind);
  if (kind != kFailLogin && kind != kFailTooMany) cell.ArmReconnectTimer(true);
  host_.Trace(view, "overlay", "kind=" + std::to_string(kind));
}

// A hidden recorder whose stream failed: its take is finalised and the user told once,
// without a box to answer. A background take whose device may come back (server, socket or
// stream failure) is tried again after 4 s; a reservation stays for its next window.
void ViewerEventHandler::FailRecorder(LiveCell& cell, int kind) {
  if (cell.ReconnectReason() != 0) return;  // handled: the stream's stop follows its failure
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  const int view = cell.ViewNumber();
  if (cam == nullptr || c < 0) return;
  const int state = cell.State() & 0xFF;
  const bool wasRecording = state == kCellCapture || cam->m_saveFlag[c] != 0;
  if (!cell.Stop() && state != kCellIdle) return;
  if (wasRecording) {
    const std::string base = cam->m_currentFile[c];
    const std::string avi = FinaliseAfterFailure(base, host_.Now(), RetryPolicy{51, 0, {}});
    if (!avi.empty()) {
      host_.Trace(view, "file_final", avi);
      DeleteShortRecordings(avi);
      DeleteStrayTemporaryFiles(avi);
    }
  }
  const bool retry = wasRecording && kind >= kFailServer && kind <= kFailStream;
  if (retry) {
    cell.SetReconnectReason(kind);
    cell.ArmReconnectTimer(true);
    host_.SetTreeImage(*cam, c, 9);
  } else if (cam->m_reserved[c] != 0) {
    cam->m_saveFlag[c] = 0;  // the recorder keeps the camera: the schedule tries again
    host_.SetTreeImage(*cam, c, 7);
  } else {
    cam->m_saveFlag[c] = 0;
    cam->m_viewIndex[c] = -1;
    cell.SetCamera(nullptr);
    host_.SetTreeImage(*cam, c, 1);
  }
  host_.Trace(view, "recorder_failed", "kind=" + std::to_string(kind) + (retry ? " retry=1" : " retry=0"));
  host_.Notice(Warning(kind));
}

bool ViewerEventHandler::RestartTake(LiveCell& cell, int state, int reason, int value) {
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  const int view = cell.ViewNumber();
  const std::string base = cam->m_currentFile[c];
  if (state == kCellPreviewCapture && options_.timeSync) host_.SendTime(cell);
  if (!cell.Stop()) return false;
  busy_[view] = true;  // the renames pump messages: this cell's events wait
  bool going = false;
  RetryPolicy policy{52, 0, [&] {
                       going = !host_.PumpMessages();
                       return !going;
                     }};
  const std::string avi = FinaliseAfterFailure(base, host_.Now(), policy);
  if (avi.empty() && !going) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!avi.empty()) host_.Trace(view, "file_final", avi);
  if (reason == 2) cell.SetEnableAudio(value != 0);
  const std::string name =
      cam->MakeSavePath(nullptr, options_.saveFolder.c_str(), c, kNewRecordingPath, host_.Now()) + ".tmp";
  cell.SetEnableDIOEvent(cam->m_inputEvent[c] != 0);
  cell.SetEnableMotionEvent(cam->m_motionEvent[c] != 0);
  if (cam->m_inputEvent[c] != 0) cell.SetDIOEventPostRecSec(cam->m_inputPostRec[c]);
  if (cam->m_motionEvent[c] != 0) cell.SetMotionEventPostRecSec(cam->m_motionPostRec[c]);
  cell.SelectChannel(c + 1);
  const bool ok = state == kCellPreviewCapture ? cell.PreviewCapture(name) : cell.Capture(name);
  busy_[view] = false;
  if (!ok) {
    cam->m_saveFlag[c] = 0;
    if (state == kCellPreviewCapture) cam->m_displayFlag[c] = 0;
    return false;
  }
  host_.Trace(view, "file_start", name);
  const std::string old = avi.empty() ? base + ".avi" : avi;
  DeleteShortRecordings(old);
  DeleteStrayTemporaryFiles(old);
  return true;
}

void ViewerEventHandler::RestartAfterFormatChange(LiveCell& cell, int reason, int value) {
  const int view = cell.ViewNumber();
  if (Busy(view)) return;
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return;
  const int state = cell.State() & 0xFF;
  // Told before the graph runs (a new connection's first report): the graph is built in the
  // new format, and no file has been written in the old one. Restarting then would only make
  // a second connection and an empty take.
  if ((cell.StateWord() & kStateRunningBit) == 0) return;
  if (state == kCellPreview) {
    if (cell.Stop()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      cell.SelectChannel(c + 1);
      cell.Preview();
    }
  } else if (state == kCellCapture || state == kCellPreviewCapture) {
    RestartTake(cell, state, reason, value);
  }
  if (reason == 1 && state != kCellCapture && settings_.autoLayout && IsVisibleView(view)) host_.Relayout();
}

void ViewerEventHandler::EndTake(LiveCell& cell) {
  // The reservation stays: a scheduled take goes on in its next window.
  if (IsVisibleView(cell.ViewNumber())) control_.RecordingEnd(cell, kReasonRecordingOptions);
  else control_.CloseChannel(cell, kReasonSchedule, true);
}

void ViewerEventHandler::RecordingFailed(LiveCell& cell, int reason) {
  UdpDebugPrintf("CQMXManagerDlg::OnRecordingFailedVarcornmpeg4ocxctrl : Reason : %d  LastError:%d", reason, errno);
  const int view = cell.ViewNumber();
  host_.Trace(view, "recording_failed", "reason=" + std::to_string(reason));
  if (Busy(view)) return;
  const int state = cell.State() & 0xFF;
  const bool visible = IsVisibleView(view);
  if (state != (visible ? kCellPreviewCapture : kCellCapture) || cell.Camera() == nullptr || ChannelOfCell(cell) < 0)
    return;
  if (reason != 2 && reason != 4) {
    EndTake(cell);
    return;
  }
  // A new file once; failing again so soon means the folder cannot take one: the take ends.
  const std::time_t now = host_.Now();
  if (lastRestart_[view] != 0 && now - lastRestart_[view] < 10) {
    lastRestart_[view] = 0;
    EndTake(cell);
    return;
  }
  lastRestart_[view] = now;
  if (RestartTake(cell, state, 0, 0)) return;
  if (visible) host_.Notice("Error!!! Not Operating VideoSizeChange::PreviewCapture");
}

void ViewerEventHandler::DiskFull() {
  if (diskFullBusy_) return;
  diskFullBusy_ = true;
  host_.Trace(-1, "disk_full", "");
  for (LiveCell* cell : cells_.visible) {  // every visible cell, on a position or not
    if (cell == nullptr || (cell->State() & 0xFF) != kCellPreviewCapture) continue;
    CCamInfo* cam = cell->Camera();
    const int c = ChannelOfCell(*cell);
    if (cam == nullptr || c < 0) continue;
    if (control_.StopChannel(*cell, true) && cam->m_displayFlag[c] != 0) {
      cell->SelectChannel(c + 1);
      if (cell->Preview()) host_.SetTreeImage(*cam, c, 2);
    }
  }
  for (LiveCell* cell : cells_.hidden)
    if (cell != nullptr && (cell->State() & 0xFF) == kCellCapture) control_.CloseChannel(*cell, kCmdClose);
  diskFullBusy_ = false;
  host_.ShowDiskFullNotice(settings_.warnings[0]);
}

void ViewerEventHandler::NoSignal(LiveCell& cell, int channel, bool start) {
  UdpDebugPrintf("OnNoSignalVarcornmpeg4ocxctrl1  ch:%d   Start:%d", channel, start ? 1 : 0);
  if (start) cell.SetMPEG4BitRate(cell.GetMPEG4BitRate());
}

}  // namespace mgr
