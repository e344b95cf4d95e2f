#pragma once
// What the manager's dialogs need of the main window: the settings and cameras, the views and
// their camera commands, the space keeper and the save folder, the serial port of the remote
// controller, talk-back channels, the wait box and the notice, and the companion libraries.
// CQMXManagerDlg implements it; tests and the gallery use their own. User-interface thread.
#include <functional>
#include <string>

#include "manager/core/companion_libraries.h"
#include "manager/core/recording_cell.h"
#include "manager/core/settings_files.h"
#include "manager/core/system_settings_model.h"

namespace mgr {

// CSerialPort as the remote-controller page uses it.
class SerialBridge {
 public:
  virtual ~SerialBridge() = default;
  virtual bool IsOpen() const = 0;
  // "COMn" (n = settings.port) with the line settings: 1 opened, 0 not (nothing left open).
  virtual int Open(const SerialPortSettings& settings) = 0;
  // 1 when the reader runs.
  virtual int StartReadThread() = 0;
  // Closes the port and joins its reader (bounded).
  virtual void Close() = 0;
};

class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // Settings: cameras and their last index, QMXManager.ini values (series, save folder, the
  // audio console), NodeInfo's own (roll interval, storage limit, delete unit, serial port).
  virtual ManagerSettings& Settings() = 0;
  virtual bool SaveSettings() = 0;
  virtual std::string ProgramFolder() const = 0;
  virtual bool AudioPresent() const = 0;  // the computer has an audio device

  // Views: 0..15 visible, 16..31 hidden recorders; null outside.
  virtual LiveCell* ViewCell(int view) = 0;
  virtual int FocusedView() const = 0;  // -1 none
  virtual bool PutCamCtlEx(int view, int channel, int control, int value, int size) = 0;
  virtual bool PutFrameResolution(int view, int height, int width) = 0;
  // The camera panel's displays for the selected view.
  virtual void ShowBitrate(int view, int value) = 0;
  virtual void ShowResolution(int view, int width, int height) = 0;

  // The space keeper (stopped within its bound) and the save folder on every drive.
  virtual int StopSpaceMgr(bool terminate) = 0;
  virtual void StartSpaceMgr() = 0;
  virtual bool ChangeSaveFolder(const std::string& name, std::string* why) = 0;

  virtual SerialBridge& SerialPort() = 0;
  virtual SerialChoice& SerialOptions() = 0;
  // Talk-back: a view's talk flag in the multi-target mask flips.
  virtual void ToggleTalkChannel(int view) = 0;

  // The "Please Wait..." box while a resolution change is pending: 1 closed, 2 timed out.
  virtual int RunPleaseWait() = 0;
  // Runs fn once after ms on the user-interface thread (never a sleep).
  virtual void After(int ms, std::function<void()> fn) = 0;
  // A message box of the main window: IDOK etc.
  virtual int ShowBox(const std::string& text, const std::string& caption, unsigned flags) = 0;

  virtual const SecureFunctions& Secure() const = 0;
  virtual const DiscoveryFunctions& Discovery() const = 0;
};

}  // namespace mgr
