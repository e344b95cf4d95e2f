#include "manager/core/device_tree_logic.h"

#include <cstdio>

#include "manager/core/reservation_book.h"
#include "manager/core/schedule_time.h"
#include "manager/core/schedule_window.h"

namespace mgr {
namespace {

// The recorder's camera has a take or a reservation on it (the channel whose index names the
// recorder and that is not shown).
bool RecorderBusyWithCamera(const LiveCell& recorder, int index) {
  const CCamInfo* cam = recorder.Camera();
  if (cam == nullptr) return false;
  for (int c = 0; c < kCamChannels; ++c)
    if (cam->m_viewIndex[c] == index && cam->m_displayFlag[c] == 0 && (cam->m_saveFlag[c] || cam->m_reserved[c]))
      return true;
  return false;
}

}  // namespace

int ChannelIndexOfItemText(const std::string& text) {
  if (text.size() < 5 || text.compare(0, 4, "CH #") != 0) return -1;
  const int n = text[4] - '1';
  return n >= 0 && n < kCamChannels ? n : -1;
}

int ChannelPictureOfFlags(const CCamInfo& cam, int c) {
  if (c < 0 || c >= kCamChannels) return 1;
  const bool shown = cam.m_displayFlag[c] != 0, recorded = cam.m_saveFlag[c] != 0;
  if (shown && recorded) return 4;
  if (shown) return 2;
  if (recorded) return 3;
  return 1;
}

int DeviceTreeLogic::FreeRecorder() const {
  for (int r = 0; r < kHiddenRecorders; ++r) {
    const LiveCell* recorder = cells_.hidden[r];
    if (recorder == nullptr || (recorder->State() & 0xFF) != kCellIdle || recorder->ReconnectReason() != 0) continue;
    if (book_.Holds(kVisibleViews + r, kRecorderTable) || RecorderBusyWithCamera(*recorder, r)) continue;
    return r;
  }
  return -1;
}

void DeviceTreeLogic::ConnectRecorder(LiveCell& recorder, CCamInfo& cam) {
  recorder.PutAddress(cam.GetAddress(), cam.GetPort(), "");
  recorder.SetEnableInternalCodec(cam.m_internalCodec != 0);
  recorder.PutAccount(cam.GetID(), cam.GetPassword());
  recorder.SetEnableSaveIDX(true);
  if (options_.audioPresent) recorder.SetEnableAudio(cam.m_enableSpeaker != 0);
}

bool DeviceTreeLogic::StartBackground(LiveCell& recorder, CCamInfo& cam, int c, int command) {
  const int index = recorder.ViewNumber() - kVisibleViews;
  if (c < 0 || c >= kCamChannels || index < 0 || index >= kHiddenRecorders) return false;
  auto release = [&] {
    cam.m_viewIndex[c] = -1;
    cam.m_displayFlag[c] = cam.m_saveFlag[c] = 0;
    if (recorder.Camera() == &cam) recorder.SetCamera(nullptr);
  };
  if (cam.m_saveDrive[c][0] == '\0')
    std::snprintf(cam.m_saveDrive[c], sizeof cam.m_saveDrive[c], "%s", options_.driveName.c_str());
  if (!control_.CheckSaveDrive(cam, c)) {
    release();
    return false;
  }
  recorder.SetCamera(&cam);
  ConnectRecorder(recorder, cam);
  cam.m_viewIndex[c] = index;
  cam.m_displayFlag[c] = 0;
  if (command == kCmdStartRecording) {
    if (control_.StartRecorderCapture(recorder)) return true;
    release();
    return false;
  }
  if (!control_.AddReservation(recorder, kRecorderTable)) {
    release();
    return false;
  }
  host_.SetTreeImage(cam, c, 7);
  return true;
}

void DeviceTreeLogic::CheckSchedule() {
  const auto slots = book_.tables().table[kRecorderTable];  // a copy: closing a take may free a slot
  for (std::uint8_t view : slots) {
    if (!IsRecorderView(view)) continue;
    if (LiveCell* recorder = cells_.hidden[view - kVisibleViews]) ScheduleRecorder(*recorder);
  }
}

void DeviceTreeLogic::ScheduleRecorder(LiveCell& recorder) {
  CCamInfo* cam = recorder.Camera();
  const int c = ChannelOfCell(recorder);
  if (cam == nullptr || c < 0 || cam->m_reserved[c] == 0) return;
  const std::time_t now = host_.Now();
  const ScheduleWindow window = RollScheduleToToday(*cam, c, now, false);
  const std::time_t start = window.start, finish = window.finish;
  const std::int32_t next = window.next;
  switch (recorder.State() & 0xFF) {
    case kCellIdle:
      if (recorder.ReconnectReason() == 0 && now >= start && now < finish) {
        ConnectRecorder(recorder, *cam);
        control_.StartRecorderCapture(recorder);
      }
      break;
    case kCellCapture:
      if (next < 0) {  // no calendar date: the window's own finish ends it
        if (finish <= now) control_.CloseChannel(recorder, kReasonSchedule);
      } else if (next <= now && (start > now || finish < now)) {
        control_.CloseChannel(recorder, kReasonSchedule);
      }
      break;
    default: break;
  }
}

bool DeviceTreeLogic::StopServerChannels(CCamInfo& cam) {
  for (int c = 0; c < kCamChannels; ++c) {
    const int index = cam.m_viewIndex[c];
    if (index < 0 || index >= kVisibleViews) continue;
    if (cam.m_displayFlag[c]) {
      LiveCell* cell = cells_.visible[index];
      if (cell == nullptr || cell->Camera() != &cam) continue;
      cell->SetReconnectReason(0);
      cell->ArmReconnectTimer(false);
      host_.HideReconnectButton(index);
      if (!control_.StopChannel(*cell, false)) return false;
    } else {
      LiveCell* recorder = cells_.hidden[index];
      if (recorder == nullptr || recorder->Camera() != &cam) continue;
      recorder->SetReconnectReason(0);
      recorder->ArmReconnectTimer(false);
      const bool capturing = (recorder->State() & 0xFF) != kCellIdle;
      control_.CloseChannel(*recorder, kCmdClose);
      if (capturing && (recorder->State() & 0xFF) != kCellIdle) return false;
    }
    cam.m_viewIndex[c] = -1;
    cam.m_displayFlag[c] = cam.m_saveFlag[c] = cam.m_reserved[c] = 0;
  }
  // Whatever still names the camera lets it go: no cell and no reservation slot may keep it.
  for (int v = 0; v < kVisibleViews + kHiddenRecorders; ++v) {
    LiveCell* cell = cells_.Cell(v);
    if (cell == nullptr || cell->Camera() != &cam) continue;
    if (IsRecorderView(v)) control_.DropReservation(v, kRecorderTable);
    else control_.DropReservation(v, kVisibleTable);
    if ((cell->State() & 0xFF) != kCellIdle && !cell->Stop()) return false;
    cell->SetCamera(nullptr);
  }
  return true;
}

bool MoveCameraBefore(std::array<std::unique_ptr<CCamInfo>, kMaxCameras>& slots, int from, int before) {
  if (from < 0 || from >= kMaxCameras || before < 0 || before >= kMaxCameras || from == before || !slots[from] ||
      !slots[before])
    return false;
  std::vector<std::unique_ptr<CCamInfo>> order;
  CCamInfo* target = slots[before].get();
  std::unique_ptr<CCamInfo> moved = std::move(slots[from]);
  for (auto& s : slots)
    if (s) order.push_back(std::move(s));
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i].get() == target) {
      order.insert(order.begin() + static_cast<std::ptrdiff_t>(i), std::move(moved));
      break;
    }
  }
  for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = i < order.size() ? std::move(order[i]) : nullptr;
  return true;
}

void CloseUpCameras(std::array<std::unique_ptr<CCamInfo>, kMaxCameras>& slots, int gone) {
  if (gone < 0 || gone >= kMaxCameras) return;
  for (int s = gone; s + 1 < kMaxCameras; ++s) slots[s] = std::move(slots[s + 1]);
  slots[kMaxCameras - 1].reset();
}

}  // namespace mgr
