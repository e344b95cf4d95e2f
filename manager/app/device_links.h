#pragma once
// The main window's links to its devices beyond the pictures: the clocks set from the PC
// (timer 0 and every file start), the digital outputs (the pop-ups' buttons and timer 6's
// refresh), the remote controller's serial port bridged to the selected screen's device, and
// talk-back through the sender library. Owned by CQMXManagerDlg, which it fills the seams of.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>

#include "manager/core/device_texts.h"
#include "manager/core/serial_bridge.h"
#include "manager/core/talk_back_control.h"
#include "ui/message.h"

namespace mgr {

class CQMXManagerDlg;
class CLiveViewCell;
class CCamInfo;

class CDeviceLinks {
 public:
  explicit CDeviceLinks(CQMXManagerDlg& dlg);
  ~CDeviceLinks();
  CDeviceLinks(const CDeviceLinks&) = delete;
  CDeviceLinks& operator=(const CDeviceLinks&) = delete;

  // Time synchronisation: the time text to one view; FALSE without a view.
  bool SendTimeSync(CLiveViewCell* view, std::time_t t);
  // Timer 0: every "Sec" + 1 seconds the time goes to each live screen that is not recording.
  void OnClockTick();

  // The output text to the cell's own device, and once more 10 ms later (a timer, the window
  // runs on); nothing for an idle cell or an index of 18 or more. True when the first went out.
  bool SetDigitalOutputBit(CLiveViewCell* cell, int index, bool on);
  // Timer 6 with "DOUT_MODE" 1: each live screen's first output state again.
  void RefreshOutputs();
  // The cell whose channel pop-up is shown (-1 none): its buttons 1150..1166 act on that
  // cell's device; without one, on the selected screen's.
  void SetPopupView(int view) { popupView_ = view; }

  // "Com open": the remote controller's port opened and read; the start's result, or 0.
  int OpenRemoteSerialPort();
  // The settings page's Connect: the port opened with the main window as its reader's owner
  // (the reader not started yet); 1 or 0.
  int OpenSerialPort(const SerialPortSettings& settings);
  CSerialPort& SerialPort() { return serial_; }
  // WM_SERIAL_DATA: the chunk to the selected screen's device as camera commands of at most 255
  // bytes; 0 without a selected screen, else the last command's result.
  ui::LRESULT OnSerialData(ui::LPARAM count);
  void CloseSerialPort();

  // StartTalkBack (null: stop in single-target mode) and ToggleTalkChannel.
  void StartTalkBack(CCamInfo* cam);
  void StopTalkBack();
  void ToggleTalkChannel(int view);
  // The talk channel dialog's cell of a view is painted in this colour after a toggle
  // (0x00FFFF in the set, 0xEDEDED out); the dialog fills it.
  std::function<void(int view, std::uint32_t colour)> paintTalkChannel;
  TalkBackControl& TalkBack() { return *talkBack_; }

 private:
  CQMXManagerDlg& dlg_;
  int popupView_ = -1;
  TimeSyncCounter syncCount_;
  CSerialPort serial_;
  std::unique_ptr<TalkBackSender> sender_;
  std::unique_ptr<TalkBackControl> talkBack_;
};

}  // namespace mgr
