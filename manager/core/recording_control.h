#pragma once
// Recording control of the main window: starting, rolling, ending and finalising takes, the
// recording commands, the roll and schedule timers, restoring the saved screens at start,
// reconnects and their cancel, and the hidden recorders' takes.
#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>

#include "manager/core/recording_cell.h"

namespace mgr {

class ReservationBook;

// Reason codes of RecordingEnd (command numbers).
constexpr int kReasonSchedule = 0;
constexpr int kReasonStopRecording = 32777;
constexpr int kReasonQuickTakeDone = 32797;
constexpr int kReasonRecordingOptions = 32799;

// Commands of the recording paths.
constexpr int kCmdStartRecording = 32775;
constexpr int kCmdClose = 32776;
constexpr int kCmdStopRecording = 32777;
constexpr int kCmdReserveRecording = 32782;
constexpr int kCmdQuickTake = 32797;
constexpr int kCmdRecordingOptions = 32799;

struct RecordingOptions {
  std::string saveFolder = "save";
  std::string driveName = "C:\\";  // used when a channel has no save drive yet
  bool timeSync = false;
  bool muted = true;
  bool talkBackOn = false;
  int sendAudioType = 1;
  // What the commands, timers and restore read of the main window's settings.
  bool audioPresent = true;
  int quickTakeSeconds = 330;
  int rollIndex = 0;  // "TimerInterval": 0..3 = 5, 10, 15, 20 minutes
  bool diskShort = false;
  int recordMode = 0;  // "RECORD_MODE"
};

// The cells of the main window and its screen map.
struct CellTable {
  std::array<LiveCell*, kVisibleViews> visible{};
  std::array<LiveCell*, kHiddenRecorders> hidden{};
  std::array<std::uint8_t, 16> screenMap{};  // position k shows visible view screenMap[k]; 16+ none
  LiveCell* Cell(int view) const {
    if (IsVisibleView(view)) return visible[view];
    if (IsRecorderView(view)) return hidden[view - kVisibleViews];
    return nullptr;
  }
};

// The channel of a cell's camera that the cell shows or records (the one rule of
// view_wall_drop.h's ChannelOfCell); -1 without a camera.
int ChannelOfCell(const RecordingCell& cell);

class RecordingControl {
 public:
  RecordingControl(RecordingHost& host, const RecordingOptions& options, const CellTable* cells = nullptr,
                   ReservationBook* reservations = nullptr)
      : host_(host), options_(options), cells_(cells), book_(reservations) {}

  // Files (the road of one recording).
  bool StartRecording(RecordingCell& cell);
  bool RollRecordingFile(RecordingCell& cell, std::time_t end);
  void RecordingEnd(RecordingCell& cell, int reason);
  void FinaliseAllRecordings(std::span<RecordingCell* const> visible, std::span<RecordingCell* const> hidden);

  // Commands on a visible view. The recording-options dialog is the caller's: it runs it and
  // passes its answer (true: OK).
  bool StopRecording(RecordingCell& cell);                          // 32777
  bool QuickTake(LiveCell& cell);                                   // 32797
  bool StartOrReserve(LiveCell& cell, int command, bool dialogOk);  // 32775, 32782
  // Ends a running take whose new one-time window starts later (32799 after OK).
  void ApplyRecordingOptions(LiveCell& cell);
  bool StopChannel(LiveCell& cell, bool keep);  // 32776
  // The disk-short refusal "%s %s" with the drive and text 149, or "" when recording may go on.
  std::string DiskShortRefusal() const;
  // TRUE when the channel's save drive is a fixed or a network drive; else text 129.
  bool CheckSaveDrive(CCamInfo& cam, int channel);

  // Reservations (both tables).
  bool AddReservation(RecordingCell& cell, int table);
  void DropReservation(int view, int table);

  // Timer 3: rolls files that have run their period and ends quick takes that have run theirs.
  void CheckRecordingRoll(RecordingCell& cell);
  void RollTimer();
  // Timer 4: the weekly schedule of the visible views (table 0).
  void ScheduleTimer();

  // Start of the program: the saved screens and recordings come back.
  void RestoreViews(std::span<CCamInfo* const> cameras);

  // A visible view's reconnect, asked by its retry timer; a recorder's retry the same way.
  void ReconnectView(int view);
  // A click on the overlay of view v: the channel leaves the view.
  void CancelReconnect(int view);

  // Hidden recorders (the device tree's background and reserved takes).
  bool StartRecorderCapture(LiveCell& recorder);
  // command 32776/32777 end a reservation too; 0 (the schedule) keeps a weekly one.
  // keepReservation keeps it whatever the command (a failed take retried later).
  void CloseChannel(LiveCell& cell, int command, bool keepReservation = false);
  // A background take dropped on a visible cell: finalised on its recorder first, then the
  // cell shows and records the channel.
  bool MoveRecordingToScreen(LiveCell& recorder, LiveCell& cell, int captionFlags);

  // A take runs on some cell.
  bool AnyTakeRunning() const;
  // After a drive went away: each take whose channel writes to a drive no longer there ends
  // (visible: as "Stop REC.", recorder: closed). Returns how many ended.
  int EndTakesOnMissingDrives();

  // Connects a cell to the camera: address, account, codec and sound as the camera says.
  bool ConnectCell(LiveCell& cell, CCamInfo& cam, bool withAudio);

  // The last name handed to a control (tests, debug).
  const std::string& lastFileName() const { return lastName_; }

 private:
  std::string NewName(CCamInfo& cam, int channel, int kind);
  void SetEventOptions(RecordingCell& cell, const CCamInfo& cam, int channel);
  void ClearReservationOf(CCamInfo& cam, int channel, bool wholeSchedule);
  void Clean(const std::string& name);
  void FinaliseNow(RecordingCell& cell, const std::string& base, int attempts, int pauseMs, bool pump);
  void RestoreVisible(CCamInfo& cam, int channel);
  void RestoreRecorder(CCamInfo& cam, int channel);
  void ScheduleEntry(RecordingCell& cell);

  RecordingHost& host_;
  const RecordingOptions& options_;
  const CellTable* cells_;
  ReservationBook* book_;
  std::string lastName_;
};

}  // namespace mgr
