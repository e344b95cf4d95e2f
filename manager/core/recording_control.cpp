#include "manager/core/recording_control.h"

#include <chrono>
#include <thread>

#include "debug/udp_debug_printf.h"
#include "manager/core/cam_info.h"
#include "manager/core/recording_cleanup.h"
#include "manager/core/recording_name.h"
#include "manager/core/reservation_book.h"
#include "manager/core/view_wall_drop.h"
#include "win/file_rules.h"

namespace mgr {

int ChannelOfCell(const RecordingCell& cell) {
  CCamInfo* cam = cell.Camera();
  return cam != nullptr ? ChannelOfCell(*cam, cell) : -1;
}

void RecordingControl::Clean(const std::string& name) {
  DeleteShortRecordings(name);
  DeleteStrayTemporaryFiles(name);
}

std::string RecordingControl::NewName(CCamInfo& cam, int channel, int kind) {
  const char* drive = cam.m_saveDrive[channel][0] != '\0' ? nullptr : options_.driveName.c_str();
  return cam.MakeSavePath(drive, options_.saveFolder.c_str(), channel, kind, host_.Now()) + ".tmp";
}

void RecordingControl::SetEventOptions(RecordingCell& cell, const CCamInfo& cam, int c) {
  cell.SetEnableDIOEvent(cam.m_inputEvent[c] != 0);
  cell.SetEnableMotionEvent(cam.m_motionEvent[c] != 0);
  if (cam.m_inputEvent[c] != 0) cell.SetDIOEventPostRecSec(cam.m_inputPostRec[c]);
  if (cam.m_motionEvent[c] != 0) cell.SetMotionEventPostRecSec(cam.m_motionPostRec[c]);
}

// Gives base.tmp and base.idx their final names with the time now.
void RecordingControl::FinaliseNow(RecordingCell& cell, const std::string& base, int attempts, int pauseMs, bool pump) {
  if (base.empty()) return;
  const std::time_t end = host_.Now();
  RetryPolicy policy{attempts, pauseMs, {}};
  if (pump) policy.between = [this] { return host_.PumpMessages(); };
  const std::string avi = RecordingFileName(base, end, ".avi");
  if (MoveWithRetries(base + ".tmp", avi, policy) == win::ERROR_SUCCESS)
    host_.Trace(cell.ViewNumber(), "file_final", avi);
  MoveWithRetries(base + ".idx", RecordingFileName(base, end, ".idx"), policy);
}

bool RecordingControl::StartRecording(RecordingCell& cell) {
  CCamInfo* cam = cell.Camera();
  int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return false;
  std::string name = NewName(*cam, c, cell.SuddenSave() ? kQuickTakePath : kNewRecordingPath);
  lastName_ = name;
  SetEventOptions(cell, *cam, c);
  if (options_.timeSync) host_.SendTime(cell);
  cell.SelectChannel(c + 1);
  bool ok = cell.PreviewCapture(name);
  if (ok) {
    cell.SetListenAudioVolume(options_.muted ? -10000 : 0);
    cam->m_saveFlag[c] = 1;
    host_.SetTreeImage(*cam, c, 4);
    host_.Trace(cell.ViewNumber(), "file_start", name);
    if (options_.sendAudioType == 1) host_.StartTalkBack(options_.talkBackOn && cam->m_enableMic ? cam : nullptr);
  } else {
    cell.SetEnableDIOEvent(false);
    cell.SetEnableMotionEvent(false);
    cam->m_viewIndex[c] = -1;
    cam->m_displayFlag[c] = 0;
    cam->m_saveFlag[c] = 0;
  }
  Clean(name);
  return ok;
}

bool RecordingControl::RollRecordingFile(RecordingCell& cell, std::time_t end) {
  CCamInfo* cam = cell.Camera();
  int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return false;
  std::string oldBase = cam->m_currentFile[c];
  if (options_.timeSync) host_.SendTime(cell);
  std::string name = NewName(*cam, c, kNewRecordingPath);
  lastName_ = name;
  SetEventOptions(cell, *cam, c);
  cell.SelectChannel(c + 1);
  bool visible = cam->m_displayFlag[c] != 0;
  if (!(visible ? cell.PreviewCapture(name) : cell.Capture(name))) {
    cam->m_saveFlag[c] = 0;
    if (visible) cam->m_displayFlag[c] = 0;
    cam->m_viewIndex[c] = -1;
    return false;
  }
  host_.Trace(cell.ViewNumber(), "file_start", name);
  RetryPolicy policy{51, 0, [this] { return host_.PumpMessages(); }};
  if (!oldBase.empty()) {
    const std::string avi = RecordingFileName(oldBase, end, ".avi");
    if (MoveWithRetries(oldBase + ".tmp", avi, policy) == win::ERROR_SUCCESS)
      host_.Trace(cell.ViewNumber(), "file_final", avi);
    if (visible) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    MoveWithRetries(oldBase + ".idx", RecordingFileName(oldBase, end, ".idx"), policy);
  }
  Clean(name);
  return true;
}

void RecordingControl::RecordingEnd(RecordingCell& cell, int reason) {
  UdpDebugPrintf(">> CQMXManagerDlg::RecordingEnd");
  std::time_t end = host_.Now();
  CCamInfo* cam = cell.Camera();
  int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return;
  int state = cell.State() & 0xFF;
  bool reserved = cam->m_reserved[c] != 0;
  if ((reason == kReasonStopRecording || reserved) && reason != kReasonRecordingOptions) {
    if ((reason == kReasonStopRecording || cam->m_dayMasks[c][1] == 0) && !cell.SuddenSave()) {
      DropReservation(cell.ViewNumber(), kVisibleTable);
      cam->m_reserved[c] = 0;
    }
    if (state == kCellIdle) host_.SetTreeImage(*cam, c, 1);
    if (state == kCellPreview || state == kCellPreviewCapture) host_.SetTreeImage(*cam, c, 2);
    UdpDebugPrintf("Now changing the image state...");
  }
  std::string lastName;
  if (state == kCellPreviewCapture) {
    UdpDebugPrintf("Current OCX State is GRAPH_PREVIEWCAPTURE");
    std::string base = cam->m_currentFile[c];
    UdpDebugPrintf("NOw stopping the preview capture state...");
    if (!cell.Stop()) {
      host_.Notice("Error!!! Not Operating OnTreeMenuList::IDM_ENDSAVE::CloseGraph");
      UdpDebugPrintf("<< CQMXManagerDlg::RecordingEnd");
      return;
    }
    UdpDebugPrintf("pOCX4->m_bSuddenSave:%d", cell.SuddenSave() ? 1 : 0);
    if (cell.SuddenSave()) {
      // Cut short: the take is discarded.
      RetryPolicy once{51, 0, {}};
      DeleteWithRetries(base + ".tmp", once);
      DeleteWithRetries(base + ".idx", once);
      cell.SetSuddenSave(false);
      lastName = base + ".tmp";
      host_.Trace(cell.ViewNumber(), "file_deleted", lastName);
    } else {
      RetryPolicy policy{52, 1, {}};
      const std::string avi = RecordingFileName(base, end, ".avi");
      if (MoveWithRetries(base + ".tmp", avi, policy) == win::ERROR_SUCCESS)
        host_.Trace(cell.ViewNumber(), "file_final", avi);
      MoveWithRetries(base + ".idx", RecordingFileName(base, end, ".idx"), policy);
      lastName = avi;
    }
    cam->m_saveFlag[c] = 0;
    UdpDebugPrintf("Now preview again....");
    cell.SelectChannel(c + 1);
    if (cell.Preview()) {
      UdpDebugPrintf("Preview call successful~~!!");
      if (cam->m_dayMasks[c][1] != 0 || reason == kReasonRecordingOptions || reason == kReasonQuickTakeDone)
        host_.SetTreeImage(*cam, c, cam->m_reserved[c] ? 8 : 2);
      UdpDebugPrintf("SelectVarcornOCX()");
      host_.SetFocusView(cell.ViewNumber());
    } else {
      host_.Notice("Error!!! Not Operating  OnVarcornMenuList::IDM_ENDSAVE..please, do it again!!");
    }
  }
  UdpDebugPrintf("<< CQMXManagerDlg::RecordingEnd");
  if (!lastName.empty()) Clean(lastName);
}

void RecordingControl::FinaliseAllRecordings(std::span<RecordingCell* const> visible,
                                             std::span<RecordingCell* const> hidden) {
  std::time_t end = host_.Now();
  std::string lastFinal;
  auto finalise = [&](RecordingCell* cell, int wantedState, bool isVisible) {
    if (cell == nullptr || (cell->State() & 0xFF) != wantedState) return;
    CCamInfo* cam = cell->Camera();
    int c = ChannelOfCell(*cell);
    if (cam == nullptr || c < 0) return;
    std::string base = cam->m_currentFile[c];
    if (cell->Stop()) {
      RetryPolicy policy{51, 0, {}};
      const std::string avi = RecordingFileName(base, end, ".avi");
      if (MoveWithRetries(base + ".tmp", avi, policy) == win::ERROR_SUCCESS)
        host_.Trace(cell->ViewNumber(), "file_final", avi);
      MoveWithRetries(base + ".idx", RecordingFileName(base, end, ".idx"), policy);
      if (isVisible && cell->SuddenSave()) cam->m_saveFlag[c] = 0;
      lastFinal = avi;
    } else if (win::deleteFile(base + ".tmp") == win::ERROR_SUCCESS) {
      (void)win::deleteFile(base + ".idx");  // an index that stays goes with its folder (space keeper)
      host_.Trace(cell->ViewNumber(), "file_deleted", base + ".tmp");
    }
  };
  for (RecordingCell* cell : visible) finalise(cell, kCellPreviewCapture, true);
  for (RecordingCell* cell : hidden) finalise(cell, kCellCapture, false);
  if (!lastFinal.empty()) {
    DeleteStrayTemporaryFiles(lastFinal);
    DeleteShortRecordings(lastFinal);
  }
}

bool RecordingControl::AddReservation(RecordingCell& cell, int table) {
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return false;
  if (book_ != nullptr) {
    switch (book_->Add(cell.ViewNumber(), table)) {
      case ReservationBook::Result::Full: host_.ShowMessage("No More Recording"); return false;
      case ReservationBook::Result::NotSaved:
        host_.Notice("The reservation could not be saved to " + book_->path());
        break;
      case ReservationBook::Result::Done: break;
    }
  }
  cam->m_reserved[c] = 1;
  return true;
}

void RecordingControl::DropReservation(int view, int table) {
  if (book_ != nullptr && book_->Drop(view, table) == ReservationBook::Result::NotSaved)
    host_.Notice("The reservation could not be saved to " + book_->path());
  host_.DropReservation(view);
}

}  // namespace mgr
