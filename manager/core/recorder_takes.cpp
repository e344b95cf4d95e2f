// Takes of the hidden recorders: started in the background, closed, and moved onto a screen.
#include "manager/core/cam_info.h"
#include "manager/core/recording_cleanup.h"
#include "manager/core/recording_control.h"
#include "manager/core/reservation_book.h"

namespace mgr {

bool RecordingControl::StartRecorderCapture(LiveCell& recorder) {
  CCamInfo* cam = recorder.Camera();
  const int c = ChannelOfCell(recorder);
  if (cam == nullptr || c < 0) return false;
  const std::string name = NewName(*cam, c, kNewRecordingPath);
  lastName_ = name;
  SetEventOptions(recorder, *cam, c);
  recorder.SelectChannel(c + 1);
  if (recorder.Capture(name)) {
    recorder.SetListenAudioVolume(0);
    cam->m_saveFlag[c] = 1;
    host_.SetTreeImage(*cam, c, 3);
    host_.Trace(recorder.ViewNumber(), "file_start", name);
    return true;
  }
  recorder.SetEnableDIOEvent(false);
  recorder.SetEnableMotionEvent(false);
  cam->m_viewIndex[c] = -1;
  cam->m_displayFlag[c] = cam->m_saveFlag[c] = 0;
  return false;
}

void RecordingControl::CloseChannel(LiveCell& cell, int command, bool keepReservation) {
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return;
  const int view = cell.ViewNumber();
  const int table = IsRecorderView(view) ? kRecorderTable : kVisibleTable;
  auto detach = [&] {
    cam->m_saveFlag[c] = 0;
    cam->m_viewIndex[c] = -1;
    cell.SetCamera(nullptr);
  };
  const bool weekly = cam->m_dayMasks[c][1] != 0;
  const bool endReservation =
      cam->m_reserved[c] != 0 && !keepReservation && (!weekly || command == kCmdClose || command == kCmdStopRecording);
  if (endReservation) {
    DropReservation(view, table);
    cam->m_reserved[c] = 0;
  }
  host_.SetTreeImage(*cam, c, cam->m_reserved[c] ? 7 : 1);
  std::string name;
  if ((cell.State() & 0xFF) == kCellCapture) {
    const std::string base = cam->m_currentFile[c];
    if (cell.Stop()) {
      FinaliseNow(cell, base, 52, 1, false);
      name = base + ".avi";
    }
  }
  if (cam->m_reserved[c] == 0) detach();
  else cam->m_saveFlag[c] = 0;  // reserved: the recorder keeps the camera for the next window
  if (!name.empty()) Clean(name);
}

bool RecordingControl::MoveRecordingToScreen(LiveCell& recorder, LiveCell& cell, int captionFlags) {
  CCamInfo* cam = recorder.Camera();
  const int c = ChannelOfCell(recorder);
  if (cam == nullptr || c < 0 || cam->m_reserved[c] != 0) return false;
  // The take ends on its recorder first: one writer per channel, and its file gets its name.
  const std::string base = cam->m_currentFile[c];
  if ((recorder.State() & 0xFF) == kCellCapture) {
    if (!recorder.Stop()) return false;
    FinaliseNow(recorder, base, 52, 1, false);
  }
  recorder.SetCamera(nullptr);
  if (!ConnectCell(cell, *cam, true)) {
    cam->m_viewIndex[c] = -1;
    cam->m_saveFlag[c] = 0;
    host_.SetTreeImage(*cam, c, 1);
    return false;
  }
  cam->m_viewIndex[c] = cell.ViewNumber();
  cam->m_displayFlag[c] = 1;
  if (options_.sendAudioType == 1) host_.StartTalkBack(options_.talkBackOn && cam->m_enableMic ? cam : nullptr);
  cell.SetCamera(cam);
  const bool ok = StartRecording(cell);
  if (!base.empty()) Clean(base + ".avi");
  if (!ok) {
    cell.SetCamera(nullptr);
    host_.SetTreeImage(*cam, c, 1);
    return false;
  }
  cell.SetCaptionData(captionFlags);
  host_.SetTreeImage(*cam, c, 4);
  return true;
}

}  // namespace mgr
