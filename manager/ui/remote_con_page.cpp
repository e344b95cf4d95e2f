#include "manager/ui/remote_con_page.h"

#include "manager/core/language_table.h"
#include "manager/core/system_settings_model.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/message_box.h"
#include "ui/text_controls.h"

namespace mgr {

ui::DialogTemplate CRemoteConPage::Template() {
  ui::DialogTemplate t{"", 161, 120, {}};
  t.child = true;
  t.controls = {
      {kFrame, ui::ControlKind::GroupBox, ui::Rect::FromXYWH(2, 2, 159, 110), "Serial Option"},
      {kBaudLabel, ui::ControlKind::Static, ui::Rect::FromXYWH(6, 16, 50, 16), "Baud :"},
      {kPortLabel, ui::ControlKind::Static, ui::Rect::FromXYWH(65, 16, 90, 16), "Serial Port :"},
      {kBaud, ui::ControlKind::Edit, ui::Rect::FromXYWH(6, 34, 45, 20), "9600", ui::ES_NUMBER},
      {kPort, ui::ControlKind::ComboBox, ui::Rect::FromXYWH(65, 34, 85, 22), ""},
      {kConnect, ui::ControlKind::Button, ui::Rect::FromXYWH(65, 63, 85, 40), "Connect"},
  };
  return t;
}

CRemoteConPage::CRemoteConPage(ui::Window* parent, DialogHost& host) : ui::Dialog(Template(), parent), host_(host) {
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
}

CRemoteConPage::~CRemoteConPage() { Destroy(); }

bool CRemoteConPage::OnInitDialog() {
  SetItemText(kFrame, GetLangText(97, "Serial Option"));
  SetItemText(kBaudLabel, GetLangText(98, "Baud :"));
  SetItemText(kPortLabel, GetLangText(141, "Serial Port :"));
  auto* combo = ItemAs<ui::ComboBox>(kPort);
  for (int n = 1; n <= 9; ++n) combo->AddString("COM" + std::to_string(n));
  // A saved index that names no listed port (9, 10) selects none, never "COM0".
  combo->SetCurSel(SerialPortSelection(host_.Settings().node.serialPort));
  SetItemText(kBaud, "9600");
  connected_ = host_.SerialPort().IsOpen();
  ShowButton();
  EnablePage(false);
  return true;
}

void CRemoteConPage::ShowButton() {
  SetItemText(kConnect, host_.SerialPort().IsOpen() ? GetLangText(143, "Disconnect") : GetLangText(142, "Connect"));
}

void CRemoteConPage::EnablePage(bool on) {
  if (host_.SerialPort().IsOpen()) {
    EnableItem(kPort, false);
    EnableItem(kBaud, false);
    connected_ = true;
  } else {
    EnableItem(kPort, on);
    EnableItem(kBaud, on);
  }
  for (int id : {kConnect, kFrame, kBaudLabel, kPortLabel}) EnableItem(id, on);
}

bool CRemoteConPage::Toggle() {
  SerialBridge& port = host_.SerialPort();
  if (port.IsOpen()) {
    port.Close();
    connected_ = false;
    ShowButton();
    EnableItem(kPort, true);
    EnableItem(kBaud, true);
    host_.Settings().node.comOpen = 0;
    return false;
  }
  const int portIndex = ItemAs<ui::ComboBox>(kPort)->GetCurSel();
  const int baudIndex = BaudIndexOf(GetItemText(kBaud));
  // Refused before anything is stored: a port no one chose, a rate the table does not have.
  if (portIndex < 0 || portIndex > 8) {
    ui::MessageBox(this, "Choose a serial port (COM1 to COM9).", "QMX Manager", ui::MB_OK | ui::MB_ICONWARNING);
    return false;
  }
  if (baudIndex < 0) {
    ui::MessageBox(this, "The baud rate must be one of 4800, 9600, 14400, 19200, 38400 and 56000.", "QMX Manager",
                   ui::MB_OK | ui::MB_ICONWARNING);
    if (ui::Window* e = Item(kBaud)) e->SetFocus();
    return false;
  }
  SerialChoice& choice = host_.SerialOptions();
  choice.portIndex = portIndex;
  choice.baudIndex = baudIndex;
  if (port.Open(SettingsOf(choice)) != 1) {
    connected_ = false;
    return false;
  }
  if (port.StartReadThread() != 1) {
    port.Close();  // never open without its reader
    connected_ = false;
    return false;
  }
  connected_ = true;
  ShowButton();
  EnableItem(kPort, false);
  EnableItem(kBaud, false);
  host_.Settings().node.comOpen = 1;
  host_.Settings().node.serialPort = portIndex;
  return true;
}

void CRemoteConPage::OnCommand(int id, int code, ui::HWND) {
  if (id == kConnect && code == ui::BN_CLICKED) Toggle();
}

}  // namespace mgr
