#pragma once
// CRemoteConPage (template 255): the settings dialog's "Remote Con." page: the serial port of
// the remote controller (COM1..COM9), its baud rate and Connect/Disconnect. The port is the
// main window's (DialogHost::SerialPort) and stays open after the dialog closes.
#include "manager/core/dialog_host.h"
#include "ui/dialog.h"

namespace mgr {

class CRemoteConPage : public ui::Dialog {
 public:
  static constexpr int kPort = 1200, kBaud = 1173, kConnect = 1225, kFrame = 1227, kBaudLabel = 1231, kPortLabel = 1232;
  CRemoteConPage(ui::Window* parent, DialogHost& host);
  ~CRemoteConPage() override;

  void EnablePage(bool on);
  bool Connected() const { return connected_; }
  // Connect/Disconnect as the button does; true when the port is open afterwards.
  bool Toggle();

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnSysCommand(ui::WPARAM) override {}

 private:
  static ui::DialogTemplate Template();
  void ShowButton();

  DialogHost& host_;
  bool connected_ = false;
};

}  // namespace mgr
