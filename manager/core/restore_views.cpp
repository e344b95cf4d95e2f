// Start of the program: the screens and recordings saved in NodeInfo.mni come back.
#include "manager/core/cam_info.h"
#include "manager/core/recording_control.h"
#include "manager/core/reservation_book.h"

namespace mgr {

void RecordingControl::RestoreViews(std::span<CCamInfo* const> cameras) {
  if (cells_ == nullptr) return;
  for (CCamInfo* cam : cameras) {
    if (cam == nullptr) continue;
    for (int c = 0; c < kCamChannels; ++c) {
      const int index = cam->m_viewIndex[c];
      if (index < 0) continue;
      if (index >= kVisibleViews) {  // not a view of ours: the channel is on none
        cam->m_viewIndex[c] = -1;
        continue;
      }
      if (cam->m_displayFlag[c] != 0) RestoreVisible(*cam, c);
      else RestoreRecorder(*cam, c);
    }
  }
  host_.ClearSelection();
}

// A channel shown on a visible view. A view already holding another channel, or a channel
// whose preview fails, is skipped: the other channels are restored all the same.
void RecordingControl::RestoreVisible(CCamInfo& cam, int c) {
  const int view = cam.m_viewIndex[c];
  LiveCell* cell = cells_->visible[view];
  if (cell == nullptr || cell->Camera() != nullptr) {
    cam.m_viewIndex[c] = -1;
    cam.m_displayFlag[c] = cam.m_saveFlag[c] = 0;
    host_.SetTreeImage(cam, c, 1);
    return;
  }
  cell->SetCamera(&cam);
  if (options_.audioPresent && cam.m_enableSpeaker != 0) {
    cell->SetEnableAudio(true);
    cell->SetListenAudioVolume(options_.muted ? -10000 : 0);
  }
  if (options_.sendAudioType == 1) host_.StartTalkBack(options_.talkBackOn && cam.m_enableMic ? &cam : nullptr);
  cell->PutAddress(cam.GetAddress(), cam.GetPort(), "");
  cell->PutAccount(cam.GetID(), cam.GetPassword());
  cell->SetEnableSaveIDX(true);
  cell->SetEnableInternalCodec(cam.m_internalCodec != 0);
  bool recording = false;
  if (cam.m_saveFlag[c] != 0) {
    recording = StartRecording(*cell);
  } else {
    cell->SelectChannel(c + 1);
    if (!cell->Preview()) {
      cam.m_viewIndex[c] = -1;
      cam.m_displayFlag[c] = 0;
      cell->SetCamera(nullptr);
      host_.SetTreeImage(cam, c, 1);
      return;
    }
  }
  if (cam.m_displayFlag[c] == 0) {  // the recording could not start: the channel left the view
    cell->SetCamera(nullptr);
    host_.SetTreeImage(cam, c, 1);
    return;
  }
  int image = recording ? 4 : 2;
  if (cam.m_reserved[c] != 0) {
    if (cam.m_dayMasks[c][1] != 0 || host_.Now() < cam.m_timeFinish[c][0]) image = 8;
    else {
      DropReservation(view, kVisibleTable);
      cam.m_reserved[c] = 0;
    }
  }
  host_.SetTreeImage(cam, c, image);
}

// A channel on a hidden recorder: a reserved one waits for its window, a background one
// records again at once.
void RecordingControl::RestoreRecorder(CCamInfo& cam, int c) {
  const int index = cam.m_viewIndex[c];
  LiveCell* recorder = cells_->hidden[index];
  if (recorder == nullptr || (recorder->Camera() != nullptr && recorder->Camera() != &cam)) {
    cam.m_viewIndex[c] = -1;
    cam.m_saveFlag[c] = 0;
    host_.SetTreeImage(cam, c, 1);
    return;
  }
  if (cam.m_reserved[c] != 0) {
    recorder->SetCamera(&cam);
    if (cam.m_dayMasks[c][1] != 0 || host_.Now() < cam.m_timeFinish[c][0]) {
      host_.SetTreeImage(cam, c, 7);
    } else {
      DropReservation(index + kVisibleViews, kRecorderTable);
      cam.m_reserved[c] = 0;
      cam.m_viewIndex[c] = -1;
      recorder->SetCamera(nullptr);
      host_.SetTreeImage(cam, c, 1);
    }
    cam.m_saveFlag[c] = 0;  // the schedule starts the take in its window
    return;
  }
  if (cam.m_saveFlag[c] == 0) {
    cam.m_viewIndex[c] = -1;
    return;
  }
  recorder->SetCamera(&cam);
  recorder->PutAddress(cam.GetAddress(), cam.GetPort(), "");
  recorder->SetEnableInternalCodec(cam.m_internalCodec != 0);
  recorder->PutAccount(cam.GetID(), cam.GetPassword());
  recorder->SetEnableSaveIDX(true);
  if (options_.audioPresent) recorder->SetEnableAudio(cam.m_enableSpeaker != 0);
  if (!StartRecorderCapture(*recorder)) {
    recorder->SetCamera(nullptr);
    host_.SetTreeImage(cam, c, 1);
  }
}

}  // namespace mgr
