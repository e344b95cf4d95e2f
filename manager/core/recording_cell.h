#pragma once
// What the recording paths need of one viewer cell (a visible screen or a hidden recorder) and
// of the main window around it. The main window implements these over its viewer controls;
// tests use fakes.
#include <ctime>
#include <string>

namespace mgr {

class CCamInfo;

// Viewer-control states (low byte of OCXState).
enum CellState { kCellIdle = 0, kCellPreview = 1, kCellCapture = 2, kCellPreviewCapture = 3 };

constexpr int kVisibleViews = 16;
constexpr int kHiddenRecorders = 16;
inline bool IsVisibleView(int view) { return view >= 0 && view < kVisibleViews; }
inline bool IsRecorderView(int view) { return view >= kVisibleViews && view < kVisibleViews + kHiddenRecorders; }

class RecordingCell {
 public:
  virtual ~RecordingCell() = default;
  virtual int ViewNumber() const = 0;       // 0..15 visible screens, 16..31 hidden recorders
  virtual int State() const = 0;            // CellState
  virtual CCamInfo* Camera() const = 0;     // the camera shown, or null
  virtual int ChannelProperty() const = 0;  // the control's Channel (1..4)
  virtual bool SuddenSave() const = 0;      // a quick take is running
  virtual void SetSuddenSave(bool on) = 0;
  virtual void SetEnableDIOEvent(bool on) = 0;
  virtual void SetEnableMotionEvent(bool on) = 0;
  virtual void SetDIOEventPostRecSec(int seconds) = 0;
  virtual void SetMotionEventPostRecSec(int seconds) = 0;
  virtual void SelectChannel(int channel) = 0;
  virtual bool PreviewCapture(const std::string& fileName) = 0;
  virtual bool Capture(const std::string& fileName) = 0;
  virtual bool Preview() = 0;
  virtual bool Stop() = 0;
  virtual void SetListenAudioVolume(int volume) = 0;
};

// A cell as the main window keeps it: the connection to a device, its reconnect state and
// its retry timer, besides what recording needs.
class LiveCell : public RecordingCell {
 public:
  virtual void SetCamera(CCamInfo* cam) = 0;
  // The failure kind while the reconnect overlay is up (visible) or a retry waits
  // (recorder); 0 none.
  virtual int ReconnectReason() const = 0;
  virtual void SetReconnectReason(int kind) = 0;
  // The cell's 4 s retry timer; when it fires the cell clears its reason and asks the main
  // window to reconnect it.
  virtual void ArmReconnectTimer(bool on) = 0;
  virtual bool PutAddress(const std::string& address, int port, const std::string& relayAlias) = 0;
  virtual bool PutAccount(const std::string& id, const std::string& password) = 0;
  virtual void SetEnableInternalCodec(bool on) = 0;
  virtual void SetEnableSaveIDX(bool on) = 0;
  virtual void SetEnableAudio(bool on) = 0;
  virtual void SetCaptionData(int flags) = 0;
  virtual int GetMPEG4BitRate() = 0;
  virtual void SetMPEG4BitRate(int value) = 0;
  virtual int FrameWidth() = 0;
  virtual int FrameHeight() = 0;
  virtual bool IsShown() const = 0;  // its window is visible
  // The full OCXState word (sound bits in 0x700, 0x8000 once the graph runs).
  virtual int StateWord() const { return State(); }
};

class RecordingHost {
 public:
  virtual ~RecordingHost() = default;
  virtual void SetTreeImage(CCamInfo& /*cam*/, int /*channel*/, int /*image*/) {}
  virtual void SendTime(RecordingCell& /*cell*/) {}
  virtual void StartTalkBack(CCamInfo* /*cam, null = stop*/) {}
  // Handles pending window messages; false when the program is ending.
  virtual bool PumpMessages() { return true; }
  virtual void ShowMessage(const char* /*text*/) {}
  virtual void DropReservation(int /*view*/) {}
  virtual void SetFocusView(int /*view*/) {}
  virtual std::time_t Now() { return std::time(nullptr); }

  // The main window's parts the commands and event handlers use.
  // A notice that does not wait for an answer (a program running unattended never blocks
  // on a box); the same text again while one is up is not shown twice.
  virtual void Notice(const std::string& /*text*/) {}
  virtual void ShowReconnectButton(int /*view*/, const std::string& /*text*/) {}
  virtual void HideReconnectButton(int /*view*/) {}
  virtual void StopListenAudio() {}
  virtual void StopTalkBack() {}
  // Clears the view selection (mode 4 of the selection).
  virtual void ClearSelection() {}
  // Selects a view again without touching the camera panel.
  virtual void SelectViewNoPanel(int /*view*/) {}
  // Lays the screens out again in the current division (automatic layout mode only).
  virtual void Relayout() {}
  virtual bool SaveSettings() { return true; }
  // Plays a sound file of the program folder ("notify.wav") without waiting.
  virtual void PlayAlert(const char* /*file*/) {}
  // The indicator pop-up of a visible view: shown, or hidden after 2 s.
  virtual void ShowIndicator(int /*view*/) {}
  virtual void HideIndicatorLater(int /*view*/) {}
  // The disk-full notice, created when it is not open.
  virtual void ShowDiskFullNotice(const std::string& /*text*/) {}
  // The channel item's text in the device tree ("CH #1", later with the camera's name).
  virtual std::string ChannelText(CCamInfo& /*cam*/, int /*channel*/) { return {}; }
  virtual void SetChannelText(CCamInfo& /*cam*/, int /*channel*/, const std::string& /*text*/) {}
  // What happened, for the program's report: event "file_start", "file_final", ...
  virtual void Trace(int /*view*/, const char* /*event*/, const std::string& /*detail*/) {}
};

}  // namespace mgr
