#pragma once
// Where the main window gets its skinned controls, pop-ups and small dialogs from: one
// factory, so the plain stand-ins here give way to the real ones without touching the window.
// Every part reports to the application's main window (ui::MainWindowHandle()), never to its
// own parent, with the owner notices of manager/ui/ctrl_messages.h, sent synchronously.
#include <cstdint>
#include <string>

#include "ui/dialog.h"
#include "ui/message.h"
#include "ui/window.h"

namespace mgr {

class CCamInfo;

enum class ButtonKind {
  Click,       // a release over it: WM_CTRL_CLICKED
  Hold,        // a press: WM_CTRL_HOLD with its move value; the release: WM_CTRL_CLICKED (CHoldButton)
  NotifyDown,  // a press: WM_CTRL_LBUTTONDOWN (the reconnect overlay, CNotifyButton)
};

// A part the window finds by id (a panel's buttons, for the key filter's presses).
class PanelParts {
 public:
  virtual ~PanelParts() = default;
  virtual ui::Window* Window() = 0;
  virtual ui::Window* Button(int id) = 0;
  // The layout button shown as the chosen one (1020..1025, 1052).
  virtual void MarkLayoutButton(int id) = 0;
  virtual int MarkedLayoutButton() const = 0;
  // What follows the focused view (each optional for a panel): the bound camera, the bit-rate
  // and resolution texts, and the pictures of the switch buttons (microphone 1071, speaker
  // 1070, digital output 1533: on or off).
  virtual void SetCamInfo(CCamInfo* /*cam*/) {}
  virtual void ShowBitrate(const std::string& /*text*/) {}
  virtual void ShowResolution(const std::string& /*text*/) {}
  virtual void SetButtonState(int /*id*/, bool /*on*/) {}
};

class PartsFactory {
 public:
  virtual ~PartsFactory() = default;
  virtual ui::Window* MakeButton(ui::Window* parent, int id, const std::string& text, ButtonKind kind);
  // The camera control panel (dialog 115), a child of the main window at (0, 590).
  virtual PanelParts* MakeCameraPanel(ui::Window* parent);
  // A bar gauge (used storage 1056, the disk gauge 1053): range and position.
  virtual ui::Window* MakeGauge(ui::Window* parent, int id);
  virtual void SetGauge(ui::Window* gauge, long long range, long long position, ui::COLORREF colour);
  // The recording options dialog for a channel; command 32775, 32782 or 32799. IDOK or IDCANCEL.
  virtual int RunRecordingOptions(ui::Window* parent, CCamInfo& cam, int channel, int command, bool reserve);
  // The password prompt: IDOK only for a password the store accepts.
  virtual int RunPassword(ui::Window* parent, int (*isAdmin)(const char*));
  // The disk-full notice: created when it is not open, the text shown as given.
  virtual void ShowNotice(ui::Window* parent, const std::string& text);
  virtual bool NoticeOpen() const;
};

// A scripted run: dialogs are not shown and give their default answer (OK for the recording
// options, Cancel for the password).
void SetAutomaticAnswers(bool on);

// The factory in force: the stand-ins unless one was installed.
PartsFactory& Parts();
void SetParts(PartsFactory* factory);

}  // namespace mgr
