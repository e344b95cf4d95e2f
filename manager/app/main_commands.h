#pragma once
// What the main window does for the clicks, presses and sliders of its controls and for the
// commands of its menus: camera moves by model, camera commands, the zoom menu, the screen menu
// and the full-screen lock, the listening and talk-back switches, the digital-output button,
// the snapshot, adding and deleting servers, the playback viewer and the sound mixer, and the
// window moved by its body. Each handler is a row of the window's handler tables; the camera
// scripts run with their pauses as timers.
#include <list>
#include <memory>

#include "cam_ctl_runner.h"
#include "manager/core/camera_moves.h"
#include "manager/core/menu_model.h"
#include "ui/message.h"
#include "win/process.h"

namespace mgr {

class CLiveViewCell;
class CQMXManagerDlg;
class CCamInfo;
class CDriveListBox;

class CMainCommands {
 public:
  explicit CMainCommands(CQMXManagerDlg& dlg);
  ~CMainCommands();
  CMainCommands(const CMainCommands&) = delete;
  CMainCommands& operator=(const CMainCommands&) = delete;

  // The screen menu of a cell at a screen point (a right click on a screen).
  void ShowScreenMenu(CLiveViewCell& cell, int x, int y);
  // The pan/tilt pad's and PTZ menu button's moves (press: click 0, release: click 1).
  int ControlPtzMenu(int id, std::uint32_t move, int click);
  // A new server after the server dialog (1029), at most 50.
  void AddServer();
  // Deletes the camera of a slot after the question (the tree's Delete and 1039).
  void DeleteServer(int slot);
  // The drive gauge's pop-up list (a click on 1053) and its choice (its notice 133).
  void ScanDrive();
  void DriveChosen();
  CDriveListBox* DriveList() const { return driveList_; }
  CamCtlRunner& Runner() { return runner_; }

 private:
  void RegisterClicks();
  void RegisterHolds();
  void RegisterSliders();
  void RegisterCommands();
  void RegisterAudio();

  // The selected visible view, or null.
  CLiveViewCell* Selected() const;
  // Its state low byte when it has one: 0 idle (or no view).
  int SelectedState() const;
  int SelectedModel() const;
  // A panel button: usable selected view (connected, not capture-only) and its camera's script.
  void PanelButton(int id, bool press, std::uint32_t value);
  // Camera commands of the menus: the selected view previewing or recording (state 1 or 3).
  void CameraCommand(const CamCtlScript& script);
  void ZoomMenu();
  void OutputButton(bool press);
  void ListenMute();
  void TalkBackSwitch();
  // A right click on the talk-back button: the talk channel dialog; a hover over one of its
  // cells (6119..6134): the camera on that view in its information text.
  void TalkChannels();
  void TalkChannelHover(int view);
  void WebLink();
  void StartViewer();
  void StartMixer();
  void StartProgram(const std::string& path, const std::vector<std::string>& args);
  void CentreMixer();
  // After a server's record went: the tree, the camera slots and their items closed up.
  void RemoveServer(int slot);

  CQMXManagerDlg& dlg_;
  CamCtlRunner runner_;
  std::list<win::Process> started_;     // programs started and not yet seen ending
  CDriveListBox* driveList_ = nullptr;  // the drive pop-up, owned by the main window
};

}  // namespace mgr
