#pragma once
// What the manager's controls and dialogs read of the main window: its switches and settings,
// the camera slots, today's weekday bit and the drag state shared by the view wall and the
// device tree. The main window implements it and hands it to the controls
// (SetMainWindowState); the controls never reach into the main window otherwise. User-interface
// thread only.
#include "manager/core/cam_info.h"

namespace mgr {

class RecordingCell;

// Program-wide drag state: the view a drag started from, and where the last press was.
struct DragState {
  RecordingCell* sourceView = nullptr;  // set when a cell starts a drag, cleared after a drop
  bool pressOnView = false;             // the last press was on a visible cell
  bool pressOnTree = false;             // a channel drag started in the device tree
};

class MainWindowState {
 public:
  virtual ~MainWindowState() = default;

  // The caption display switch ("captiondisplay"), flipped by the caption button's click.
  virtual bool CaptionDisplay() const = 0;
  // The talk-back (microphone) switch that the microphone button's click flips.
  virtual bool MicrophoneOn() const = 0;
  // The speaker "mute" setting.
  virtual bool Mute() const = 0;
  // The computer has an audio output device.
  virtual bool AudioOutputPresent() const = 0;
  // "RECORD_MODE": 1 keeps a channel recording when its view is taken off the wall.
  virtual int RecordMode() const = 0;
  // The camera of slot 0..49, null for an empty slot.
  virtual CCamInfo* CameraSlot(int slot) const = 0;
  // Today's weekday: Monday 0x01 .. Saturday 0x20, Sunday 0x40.
  virtual int CurrentWeekdayBit() const = 0;
  virtual DragState& Drag() = 0;
};

// The state the controls read; null (the default) makes them act as without a main window:
// switches off, no audio device, no cameras.
void SetMainWindowState(MainWindowState* state);
MainWindowState* GetMainWindowState();

}  // namespace mgr
