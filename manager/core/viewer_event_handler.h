#pragma once
// What the main window does with the events of its 32 viewer controls: channel pictures and
// alert sounds, the reconnect overlay of a failed screen, failed hidden recorders, takes
// restarted after a change of format or a recording failure, and the stop of every take on
// a full disk.
#include <array>
#include <ctime>
#include <string>

#include "manager/core/recording_control.h"

namespace mgr {

struct EventSettings {
  int dSound = 0;  // "D_SOUND": input alert and indicator
  int mSound = 0;  // "M_SOUND": motion alert
  bool autoLayout = false;
  std::array<std::string, 7> warnings;  // m_pErrMsg slots (ErrorNo1 .. with 6 and 7 crossed)
};

// Overlay and recorder-failure kinds.
constexpr int kFailLogin = 1, kFailServer = 2, kFailSocket = 3, kFailStream = 4, kFailTooMany = 5;

class ViewerEventHandler {
 public:
  ViewerEventHandler(RecordingHost& host, RecordingControl& control, const RecordingOptions& options,
                     const EventSettings& settings, const CellTable& cells)
      : host_(host), control_(control), options_(options), settings_(settings), cells_(cells) {}

  // Events by name, for the cell that raised them.
  void DioEnd(LiveCell& cell) { UpdateChannelState(cell, 0); }
  void DioStart(LiveCell& cell) { UpdateChannelState(cell, 1); }
  void MotionEnd(LiveCell& cell) { UpdateChannelState(cell, 2); }
  void MotionStart(LiveCell& cell) { UpdateChannelState(cell, 4); }
  void ServerError(LiveCell& cell) { Failed(cell, kFailServer); }
  void SocketError(LiveCell& cell) { Failed(cell, kFailSocket); }
  void StreamStopped(LiveCell& cell) { Failed(cell, kFailStream); }
  void LoginFail(LiveCell& cell, int reason);
  void ChangeOutputType(LiveCell& cell) { RestartAfterFormatChange(cell, 4, 0); }
  void VideoSizeChanged(LiveCell& cell) { RestartAfterFormatChange(cell, 1, 0); }
  void AudioFormatChanged(LiveCell& cell, bool audio) { RestartAfterFormatChange(cell, 2, audio ? 1 : 0); }
  void CameraName(LiveCell& cell, const std::string& name);
  void RecordingFailed(LiveCell& cell, int reason);
  void DiskFull();
  void NoSignal(LiveCell& cell, int channel, bool start);

  void UpdateChannelState(LiveCell& cell, int event);
  void ShowReconnectOverlay(LiveCell& cell, int kind);
  void FailRecorder(LiveCell& cell, int kind);
  void RestartAfterFormatChange(LiveCell& cell, int reason, int value);

  // The cell is in a restart that pumps messages: events for it wait their turn (dropped).
  bool Busy(int view) const { return view >= 0 && view < 32 && busy_[view]; }
  // The overlay text of a kind.
  std::string OverlayText(int kind) const;

 private:
  void Failed(LiveCell& cell, int kind);
  // Finalises the running take and starts the next file (state 3 or 2); false when the new
  // take could not start.
  bool RestartTake(LiveCell& cell, int state, int reason, int value);
  void EndTake(LiveCell& cell);
  const std::string& Warning(int kind) const;

  RecordingHost& host_;
  RecordingControl& control_;
  const RecordingOptions& options_;
  const EventSettings& settings_;
  const CellTable& cells_;
  std::array<bool, 32> busy_{};
  std::array<std::time_t, 32> lastRestart_{};  // of a take after a recording failure
  bool diskFullBusy_ = false;
};

}  // namespace mgr
