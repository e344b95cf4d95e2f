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

class RecordingCell {
 public:
  virtual ~RecordingCell() = default;
  virtual int ViewNumber() const = 0;     // 0..15 visible screens, 16..31 hidden recorders
  virtual int State() const = 0;          // CellState
  virtual CCamInfo* Camera() const = 0;   // the camera shown, or null
  virtual int ChannelProperty() const = 0;  // the control's Channel (1..4)
  virtual bool SuddenSave() const = 0;    // a quick take is running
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
};

}  // namespace mgr
