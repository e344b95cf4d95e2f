#pragma once
// The device tree's decisions over the main window's cells: background and reserved takes on
// the hidden recorders, the tree's own weekly schedule (its 21 s timer), the channels of a
// server that is being deleted, and the camera slots in the order of a dragged tree.
#include <array>
#include <memory>
#include <vector>

#include "manager/core/cam_info.h"
#include "manager/core/recording_control.h"

namespace mgr {

class ReservationBook;

// A channel item's index (0..3) from its text ("CH #n" and what follows); -1 for any other.
int ChannelIndexOfItemText(const std::string& text);

// The tree picture of a channel by its flags when its server's items are made again: shown and
// recorded 4, shown 2, recorded 3, otherwise 1.
int ChannelPictureOfFlags(const CCamInfo& cam, int channel);

class DeviceTreeLogic {
 public:
  DeviceTreeLogic(RecordingHost& host, RecordingControl& control, const CellTable& cells, ReservationBook& book,
                  const RecordingOptions& options)
      : host_(host), control_(control), cells_(cells), book_(book), options_(options) {}

  // The hidden recorder (0..15) a background or reserved take of the channel may use: the first
  // idle one that holds no reservation of any camera; -1 when every one is busy.
  int FreeRecorder() const;

  // After the recording options dialog accepted 32775 or 32782 for the channel on the recorder
  // (which already carries the camera): the recorder is connected, the channel names it, and
  // the take starts (32775) or the reservation is registered (32782, picture 7). False when
  // the take or the reservation could not be made; the channel is then free again.
  bool StartBackground(LiveCell& recorder, CCamInfo& cam, int channel, int command);

  // Connects a recorder to its camera as a background take needs (no preview).
  void ConnectRecorder(LiveCell& recorder, CCamInfo& cam);

  // The tree's schedule (timer 4 of the tree): starts and ends the reserved takes of the
  // hidden recorders held in table 1, by weekday and window, on the local calendar.
  void CheckSchedule();

  // Every channel of a camera that is being deleted leaves its cell: shown ones stop (their
  // take finalised), background and reserved ones are closed on their recorders, every
  // reservation of the camera is dropped, and no cell keeps the camera. False (and nothing
  // more changed) when a cell could not be stopped.
  bool StopServerChannels(CCamInfo& cam);

 private:
  void ScheduleRecorder(LiveCell& recorder);

  RecordingHost& host_;
  RecordingControl& control_;
  const CellTable& cells_;
  ReservationBook& book_;
  const RecordingOptions& options_;
};

// The camera slots after a server was dragged before another: `from` moves to just before
// `before` (both slot numbers of occupied slots); the order of the others is kept. False when
// nothing moves (a slot empty, or the same).
bool MoveCameraBefore(std::array<std::unique_ptr<CCamInfo>, kMaxCameras>& slots, int from, int before);

// The camera slots closed up after slot `gone` was emptied: every later camera moves down one.
void CloseUpCameras(std::array<std::unique_ptr<CCamInfo>, kMaxCameras>& slots, int gone);

}  // namespace mgr
