#pragma once
// Starting, rolling, ending and finalising recordings of the viewer cells.
#include <ctime>
#include <span>
#include <string>

#include "manager/core/recording_cell.h"

namespace mgr {

// Reason codes of RecordingEnd (command numbers).
constexpr int kReasonSchedule = 0;
constexpr int kReasonStopRecording = 32777;
constexpr int kReasonQuickTakeDone = 32797;
constexpr int kReasonRecordingOptions = 32799;

struct RecordingOptions {
  std::string saveFolder = "save";
  std::string driveName = "C:\\";  // used when a channel has no save drive yet
  bool timeSync = false;
  bool muted = true;
  bool talkBackOn = false;
  int sendAudioType = 1;
};

class RecordingControl {
 public:
  RecordingControl(RecordingHost& host, const RecordingOptions& options)
      : host_(host), options_(options) {}

  bool StartRecording(RecordingCell& cell);
  bool RollRecordingFile(RecordingCell& cell, std::time_t end);
  void RecordingEnd(RecordingCell& cell, int reason);
  void FinaliseAllRecordings(std::span<RecordingCell* const> visible,
                             std::span<RecordingCell* const> hidden);

  // The last name handed to a control (tests, debug).
  const std::string& lastFileName() const { return lastName_; }

 private:
  int ChannelOf(const RecordingCell& cell) const;
  std::string NewName(CCamInfo& cam, int channel, int kind);
  void SetEventOptions(RecordingCell& cell, const CCamInfo& cam, int channel);

  RecordingHost& host_;
  const RecordingOptions& options_;
  std::string lastName_;
};

}  // namespace mgr
