// The recording commands of a visible view, its channel stop, and reconnects.
#include <cstring>

#include "manager/core/cam_info.h"
#include "manager/core/language_table.h"
#include "manager/core/recording_cleanup.h"
#include "manager/core/recording_control.h"
#include "manager/core/reservation_book.h"
#include "win/drive_map.h"

namespace mgr {

std::string RecordingControl::DiskShortRefusal() const {
  if (!options_.diskShort) return {};
  return options_.driveName + " " + GetLangText(149, "Recording failure, Insufficient disk space");
}

bool RecordingControl::CheckSaveDrive(CCamInfo& cam, int c) {
  const std::uint32_t type = win::drives()->driveType(cam.m_saveDrive[c]);
  if (type == win::DRIVE_FIXED || type == win::DRIVE_REMOTE) return true;
  host_.ShowMessage(GetLangText(129, "Not Available Disk"));
  return false;
}

bool RecordingControl::StopRecording(RecordingCell& cell) {
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return false;
  if (!cell.SuddenSave()) DropReservation(cell.ViewNumber(), kVisibleTable);
  cam->m_motionEvent[c] = cam->m_inputEvent[c] = 0;
  cam->m_motionPostRec[c] = cam->m_inputPostRec[c] = 0;
  RecordingEnd(cell, kReasonStopRecording);
  return true;
}

bool RecordingControl::QuickTake(LiveCell& cell) {
  if (const std::string refusal = DiskShortRefusal(); !refusal.empty()) {
    host_.ShowMessage(refusal.c_str());
    return false;
  }
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  // Checked before the name is made: a running take keeps its base, start and drive.
  if (cam == nullptr || c < 0 || (cell.State() & 0xFF) != kCellPreview || cam->m_reserved[c] != 0) return false;
  const std::string name =
      cam->MakeSavePath(options_.driveName.c_str(), options_.saveFolder.c_str(), c, kNewRecordingPath, host_.Now()) +
      ".tmp";
  lastName_ = name;
  cell.SetEnableSaveIDX(true);
  if (options_.timeSync) host_.SendTime(cell);
  cell.SelectChannel(c + 1);
  if (!cell.PreviewCapture(name)) {
    DeleteShortRecordings(name);
    return false;
  }
  cell.SetSuddenSave(true);
  if (options_.audioPresent) cell.SetListenAudioVolume(options_.muted ? -10000 : 0);
  host_.StartTalkBack(options_.talkBackOn && cam->m_enableMic ? cam : nullptr);
  cam->m_saveFlag[c] = 1;
  host_.SetTreeImage(*cam, c, 4);
  host_.Trace(cell.ViewNumber(), "file_start", name);
  host_.SetFocusView(cell.ViewNumber());
  DeleteShortRecordings(name);
  return true;
}

bool RecordingControl::StartOrReserve(LiveCell& cell, int command, bool dialogOk) {
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return false;
  bool done = false;
  if (dialogOk && cell.ReconnectReason() == 0) {
    if (cam->m_saveDrive[c][0] == '\0')
      std::snprintf(cam->m_saveDrive[c], sizeof cam->m_saveDrive[c], "%s", options_.driveName.c_str());
    if (CheckSaveDrive(*cam, c)) {
      if (command == kCmdStartRecording) {
        done = StartRecording(cell);
        if (done) host_.SetTreeImage(*cam, c, 4);
      } else if (AddReservation(cell, kVisibleTable)) {
        host_.SetTreeImage(*cam, c, 8);
        done = true;
      }
    }
  }
  if (dialogOk) host_.SaveSettings();
  host_.SelectViewNoPanel(cell.ViewNumber());
  return done;
}

void RecordingControl::ApplyRecordingOptions(LiveCell& cell) {
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  if (cam != nullptr && c >= 0 && cam->m_dayMasks[c][0] == 0 && !cell.SuddenSave() &&
      host_.Now() < cam->m_timeStart[c][0]) {
    const int state = cell.State() & 0xFF;
    if (state == kCellPreviewCapture) RecordingEnd(cell, kReasonRecordingOptions);
    else if (state == kCellCapture) CloseChannel(cell, kCmdClose);
  }
  host_.SaveSettings();
}

bool RecordingControl::StopChannel(LiveCell& cell, bool keep) {
  host_.ClearSelection();
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  std::string base = (cam != nullptr && c >= 0) ? cam->m_currentFile[c] : std::string();
  if ((cell.State() & 0xFF) == kCellPreviewCapture) {
    if (!cell.Stop()) return false;
    FinaliseNow(cell, base, 1, 0, false);
  }
  if (!cell.Stop() || cam == nullptr || c < 0) return false;
  if (cam->m_reserved[c] != 0) ClearReservationOf(*cam, c, false);
  cam->m_saveFlag[c] = 0;
  if (!keep) {
    cam->m_displayFlag[c] = 0;
    cam->m_viewIndex[c] = -1;
  }
  cell.SetSuddenSave(false);
  cam->m_motionEvent[c] = cam->m_inputEvent[c] = 0;
  cam->m_motionPostRec[c] = cam->m_inputPostRec[c] = 0;
  if (options_.audioPresent) host_.StopListenAudio();
  host_.StopTalkBack();
  host_.ClearSelection();
  host_.SetTreeImage(*cam, c, keep ? 4 : 1);
  if (!keep) cell.SetCamera(nullptr);  // one channel per cell: the cell is free again
  Clean(base);
  return true;
}

// Ends a channel's reservation on table 0; wholeSchedule also forgets its times.
void RecordingControl::ClearReservationOf(CCamInfo& cam, int c, bool wholeSchedule) {
  const int view = cam.m_viewIndex[c];
  if (view >= 0)
    DropReservation(cam.m_displayFlag[c] ? view : view + kVisibleViews,
                    cam.m_displayFlag[c] ? kVisibleTable : kRecorderTable);
  cam.m_reserved[c] = 0;
  cam.m_dayMasks[c][0] = cam.m_dayMasks[c][1] = 0;
  if (!wholeSchedule) return;
  std::memset(cam.m_nextDay[c], 0, sizeof cam.m_nextDay[c]);
  for (int d = 0; d < kWeekDays; ++d) cam.m_timeStart[c][d] = cam.m_timeFinish[c][d] = 0;
  cam.m_takeStart[c] = 0;
  cam.m_referenceDate[c] = {};
}

bool RecordingControl::ConnectCell(LiveCell& cell, CCamInfo& cam, bool withAudio) {
  if (!cell.PutAddress(cam.GetAddress(), cam.GetPort(), "")) return false;
  if (!cell.PutAccount(cam.GetID(), cam.GetPassword())) return false;
  cell.SetEnableInternalCodec(cam.m_internalCodec != 0);
  if (withAudio && options_.audioPresent) {
    cell.SetEnableAudio(cam.m_enableSpeaker != 0);
    if (cam.m_enableSpeaker != 0) cell.SetListenAudioVolume(options_.muted ? -10000 : 0);
  }
  return true;
}

void RecordingControl::ReconnectView(int view) {
  LiveCell* cell = cells_ ? cells_->Cell(view) : nullptr;
  if (cell == nullptr) return;
  if (IsRecorderView(view)) {
    // A recorder's take that failed waits for its retry: the same take goes on in a new file.
    CCamInfo* cam = cell->Camera();
    const int c = ChannelOfCell(*cell);
    if (cam != nullptr && c >= 0 && cam->m_saveFlag[c] != 0 && (cell->State() & 0xFF) == kCellIdle &&
        ConnectCell(*cell, *cam, false)) {
      cell->SetEnableSaveIDX(true);
      if (!StartRecorderCapture(*cell)) host_.SetTreeImage(*cam, c, 1);
      else host_.Trace(view, "reconnect", "ok=1");
    }
    return;
  }
  CCamInfo* cam = cell->Camera();
  const int c = ChannelOfCell(*cell);
  if (cam == nullptr || c < 0) return;
  host_.HideReconnectButton(view);
  if (cam->m_displayFlag[c] == 0) {
    host_.SetTreeImage(*cam, c, 1);
    return;
  }
  std::string name;
  bool ok = false;
  if (cam->m_saveFlag[c] != 0) {
    name = NewName(*cam, c, kNewRecordingPath);
    lastName_ = name;
    SetEventOptions(*cell, *cam, c);
    if (options_.timeSync) host_.SendTime(*cell);
    cell->SelectChannel(c + 1);
    ok = cell->PreviewCapture(name);
    if (ok) {
      host_.SetTreeImage(*cam, c, 4);
      host_.Trace(view, "file_start", name);
    }
  } else {
    cell->SelectChannel(c + 1);
    ok = cell->Preview();
    if (ok) host_.SetTreeImage(*cam, c, 2);
  }
  host_.Trace(view, "reconnect", ok ? "ok=1" : "ok=0");
  if (ok) cell->SetReconnectReason(0);
  if (!name.empty()) DeleteShortRecordings(name);
  host_.SelectViewNoPanel(view);
}

void RecordingControl::CancelReconnect(int view) {
  LiveCell* cell = cells_ ? cells_->Cell(view) : nullptr;
  if (cell == nullptr || !IsVisibleView(view)) return;
  host_.HideReconnectButton(view);
  cell->SetReconnectReason(0);
  cell->ArmReconnectTimer(false);
  cell->SetEnableDIOEvent(false);
  cell->SetEnableMotionEvent(false);
  cell->SetEnableAudio(false);
  CCamInfo* cam = cell->Camera();
  const int c = ChannelOfCell(*cell);
  if (cam != nullptr && c >= 0) {
    const std::string base = cam->m_currentFile[c];
    if (cam->m_reserved[c] != 0) ClearReservationOf(*cam, c, true);
    cam->m_displayFlag[c] = cam->m_saveFlag[c] = 0;
    cam->m_viewIndex[c] = -1;
    host_.SetTreeImage(*cam, c, 1);
    if (!base.empty()) DeleteShortRecordings(base + ".avi");
  }
  cell->Stop();
  cell->SetCamera(nullptr);
  host_.ClearSelection();
}

}  // namespace mgr
