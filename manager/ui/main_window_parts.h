#pragma once
// Where the main window gets its skinned controls, pop-ups and small dialogs from: one
// factory, so the plain stand-ins here give way to the real ones without touching the window.
// Every part reports to the application's main window (ui::MainWindowHandle()), never to its
// own parent, with the owner notices of manager/ui/ctrl_messages.h, sent synchronously.
#include <cstdint>
#include <string>

#include "manager/ui/talk_channel_dlg.h"
#include "ui/dialog.h"
#include "ui/message.h"
#include "ui/window.h"

namespace mgr {

class CCamInfo;
class DialogHost;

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
  // The camera control panel (dialog 115, CCameraControlDlg), a child of the main window at
  // (0, 590); its apply buttons work through the parent's DialogHost when it is one.
  virtual PanelParts* MakeCameraPanel(ui::Window* parent);
  // A bar gauge (used storage 1056, the disk gauge 1053): range and position.
  virtual ui::Window* MakeGauge(ui::Window* parent, int id);
  virtual void SetGauge(ui::Window* gauge, long long range, long long position, ui::COLORREF colour);
  // The recording options dialog for a channel; command 32775, 32782 or 32799. IDOK or IDCANCEL.
  virtual int RunRecordingOptions(ui::Window* parent, CCamInfo& cam, int channel, int command, bool reserve);
  // The password prompt (CPasswordDlg): IDOK only for a password the store accepts.
  virtual int RunPassword(ui::Window* parent, int (*isAdmin)(const char*));
  // The disk-full notice (CNoticeDlg): made anew when none is open, the text shown as given.
  virtual void ShowNotice(ui::Window* parent, const std::string& text);
  virtual bool NoticeOpen() const;

  // The dialogs of the main window's commands, over its DialogHost.
  // CAddServerInfoDlg in add mode (slot ignored) or modify mode; IDOK with *filled the slot.
  virtual int RunAddServer(ui::Window* parent, DialogHost& host, bool add, int slot, int* filled);
  // CSystemSettingDlg (the caller asks for the password first when one is set).
  virtual int RunSystemSettings(ui::Window* parent, DialogHost& host);
  // CPtzPadDlg: IDOK when it was closed with its X (or Escape).
  virtual int RunPtzPad(ui::Window* parent, bool fullScreen);
  // CTalkChannelDlg; while it runs, SetTalkChannelInfo fills its information text.
  virtual int RunTalkChannel(ui::Window* parent, const TalkChannelSetup& setup);
  virtual void SetTalkChannelInfo(const std::string& text);
  // CPleaseWaitDlg: 1 when ClosePleaseWait (the new frame size) ended it, 2 after 8.5 s.
  virtual int RunPleaseWait(ui::Window* parent);
  virtual void ClosePleaseWait();
  virtual bool PleaseWaitOpen() const;
  // A visible cell's pop-ups: the channel choice (CChannelSelectDlg, the audio console's) and the
  // digital-input lamp (CIndicatorDlg), children of the cell.
  virtual ui::Window* MakeChannelPopup(ui::Window* cell, int view);
  virtual ui::Window* MakeIndicator(ui::Window* cell);
};

// A scripted run: dialogs are not shown and give their default answer (OK for the recording
// options, the PTZ pad, the talk channels and the wait box (closed), Cancel for the password,
// the server and the settings dialogs).
void SetAutomaticAnswers(bool on);
bool AutomaticAnswers();

// The factory in force: the stand-ins unless one was installed.
PartsFactory& Parts();
void SetParts(PartsFactory* factory);

}  // namespace mgr
