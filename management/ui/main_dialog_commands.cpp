// The main window's buttons, list clicks and menu commands.
#include <cstdio>

#include "authentication_dialog.h"
#include "main_dialog.h"
#include "management/core/language_table.h"
#include "monitoring_dialog.h"
#include "setting_dialog.h"
#include "topqm/topq_constants.h"
#include "ui/choice_controls.h"
#include "ui/ip_address_control.h"
#include "ui/message_box.h"
#include "ui/open_file_dialog.h"
#include "ui/popup_menu.h"
#include "ui/report_list.h"
#include "ui/system_menu.h"
#include "win/browser.h"
#include "win/neighbours.h"

namespace mqtui {

using mqt::LangText;

namespace {
constexpr const char* kCaption = "MQTManagement";
}

void MainDialog::Press(int id) { OnCommand(id, 0, 0); }

void MainDialog::OnCommand(int id, int code, ui::HWND from) {
  switch (id) {
    case 1000: onDiscovery(); return;
    case 1001: onClear(); return;
    case 1003: onDeleteArp(); return;
    case 1004: onIpSetting(); return;
    case 1027: onApply(); return;
    case 1005: onFirmwareUpdate(); return;
    case 1059: onSelectFile(); return;
    case 1064: onCancelPanel(); return;
    case 1063: onStartJob(true); return;
    case 1067: onStartJob(false); return;
    case 134: openLiveView(); return;
    case 135: openWeb(); return;
    default: ui::Dialog::OnCommand(id, code, from);
  }
}

void MainDialog::onDiscovery() {
  if (model_.mode() != mqt::kIdle) return;
  if (startScan()) setMode(mqt::kScanning);
}

void MainDialog::onClear() {
  enableNetworkFields(false);
  if (scan_) scan_->Stop(std::chrono::milliseconds(3000));
  (void)KillTimer(0);  // on our own live window: it cannot fail
  model_.Clear();
  layout();
}

void MainDialog::onDeleteArp() {
  const win::NeighbourFlush r = win::FlushNeighbours();
  if (r.code == 0) ui::MessageBox(this, LangText(27), kCaption, ui::MB_OK | ui::MB_ICONINFORMATION);
  else ui::MessageBox(this, r.reason, kCaption, ui::MB_OK | ui::MB_ICONERROR);
}

bool MainDialog::askLogin(bool offerGuest, std::string& id, std::string& password) {
  if (scripted_) {
    id = scriptedId_;
    password = scriptedPassword_;
    return true;
  }
  AuthenticationDialog auth(this, offerGuest, settings_.guestId, settings_.guestPassword);
  if (auth.DoModal() != ui::IDOK) return false;
  id = auth.id();
  password = auth.password();
  return true;
}

void MainDialog::onApply() {
  const topq::TopqDeviceRecord* sel = model_.selected();
  if (model_.mode() != mqt::kIdle || !sel) return;
  if (ui::MessageBox(this, LangText(29), kCaption, ui::MB_OKCANCEL | ui::MB_ICONQUESTION) != ui::IDOK) return;
  std::string id, password;
  if (!askLogin(false, id, password)) return;
  mqt::NetworkChange change;
  change.networkType = IsChecked(1018) ? 1 : IsChecked(1019) ? 0 : 2;
  ItemAs<ui::IpAddressControl>(102)->GetAddress(change.ip);
  ItemAs<ui::IpAddressControl>(103)->GetAddress(change.netmask);
  ItemAs<ui::IpAddressControl>(104)->GetAddress(change.gateway);
  ItemAs<ui::IpAddressControl>(105)->GetAddress(change.dns);
  const topq::TopqDeviceRecord record = *sel;
  topq::TopqSetNetworkParams params;
  std::string why;
  if (!mqt::BuildSetNetworkParams(record, change, id, password, params, &why)) {
    ui::MessageBox(this, why, kCaption, ui::MB_OK | ui::MB_ICONERROR);
    return;
  }
  // The scan worker holds port 32153 while it runs.
  if (scan_) scan_->Stop(std::chrono::milliseconds(3000));
  mqt::TopqClient client;
  if (client.Init() != 0) {
    ui::MessageBox(this, client.error(), kCaption, ui::MB_OK | ui::MB_ICONERROR);
    return;
  }
  if (client.SetNetwork(params) != 0) {
    ui::MessageBox(this, LangText(36), kCaption, ui::MB_OK | ui::MB_ICONERROR);
    return;
  }
  const int ack = client.AwaitAck(record.sender, change.ip, 1000);
  client.Close();
  mqt::SettingOutcome outcome{model_.selectedRow(), record, change, ack, ""};
  if (ack == 0) {
    model_.ApplyAcknowledged(record.mac);
    setMode(mqt::kApplyWait);
    (void)SetTimer(0, 10);  // on our own live window: it cannot fail
  } else {
    model_.OnSettingResult(outcome);  // refused or silent: red
    refreshRows();
    if (ack == topq::TOPQ_RESULT_AUTH) ui::MessageBox(this, LangText(37), kCaption, ui::MB_OK | ui::MB_ICONERROR);
    else if (ack != mqt::kNoAck) ui::MessageBox(this, LangText(38), kCaption, ui::MB_OK | ui::MB_ICONERROR);
  }
}

void MainDialog::onFirmwareUpdate() {
  if (model_.mode() != mqt::kIdle) return;
  loadPanel();
  setMode(mqt::kFirmwarePanel);
}

void MainDialog::onSelectFile() {
  ui::OpenFileRequest r;
  r.defaultExtension = "*";
  r.fileName = "*.*";
  r.filter = "모든 파일 (*.*)|*.*|";
  if (const auto path = ui::GetOpenFileName(this, r)) {
    packagePath_ = *path;
    SetItemText(1057, *path);
  }
}

void MainDialog::onCancelPanel() {
  if (model_.mode() == mqt::kDeviceJob) {
    ui::MessageBox(this, LangText(57), kCaption, ui::MB_OK);
    return;
  }
  savePanel();
  setMode(mqt::kIdle);
}

void MainDialog::ClickRow(int row) {
  model_.Select(row);
  if (model_.selected()) {
    showSelection();
    enableNetworkFields(model_.mode() == mqt::kIdle || model_.mode() == mqt::kScanning);
  } else {
    enableNetworkFields(false);
  }
  refreshRows();
}

void MainDialog::CheckRow(int row, bool on) {
  model_.SetChecked(row, on);
  refreshRows();
}

void MainDialog::SortColumn(int column) {
  model_.SortBy(column);
  refreshRows();
}

ui::LRESULT MainDialog::OnNotify(int id, const ui::NotifyInfo& n) {
  if (id != 1002) return 0;
  auto* list = ItemAs<ui::ReportList>(1002);
  switch (n.code) {
    case ui::NM_CLICK: ClickRow(n.item); break;
    case ui::NM_DBLCLK:
      ClickRow(n.item);
      openWeb();
      break;
    case ui::NM_RCLICK: {
      model_.Select(n.item);
      showSelection();
      refreshRows();
      if (!model_.selected()) break;
      ui::PopupMenu menu;
      menu.Append(0, 134, "Monitoring");
      menu.Append(0, 135, "Web page");
      const QPoint at = mapToGlobal(QPoint(n.point.x, n.point.y));
      const ui::UINT choice = menu.Track(ui::Point{at.x(), at.y()}, this, ui::TPM_RETURNCMD);
      if (choice > 0) OnCommand(static_cast<int>(choice), 0, 0);
      break;
    }
    case ui::LVN_CHECKTOGGLED: model_.SetChecked(n.item, list->GetCheck(n.item)); break;
    case ui::LVN_COLUMNCLICK:
      if (n.subItem == 0) {
        model_.SetAllChecked(list->HeaderChecked());
        refreshRows();
      } else {
        SortColumn(n.subItem);
      }
      break;
    default: break;
  }
  return 0;
}

void MainDialog::openWeb() {
  const topq::TopqDeviceRecord* r = model_.selected();
  if (!r) return;
  std::string url = "http://" + mqt::FormatIpv4(r->sender);
  if (r->webPort) url += ":" + std::to_string(r->webPort);
  win::OpenInBrowser(url);
}

void MainDialog::openLiveView() {
  const topq::TopqDeviceRecord* r = model_.selected();
  if (!r) return;
  MonitoringTarget t;
  t.address = mqt::FormatIpv4(r->sender);
  t.port = r->streamPorts[0] ? r->streamPorts[0] : 1852;
  if (!askLogin(true, t.id, t.password)) return;
  MonitoringDialog(this, t).DoModal();
}

void MainDialog::onAbout() {
  ui::MessageBox(this, "MQTManagement\n" + Text(), "MQTManagement 정보", ui::MB_OK | ui::MB_ICONINFORMATION);
}

void MainDialog::OnSysCommand(ui::WPARAM command) {
  if (command == ui::IDM_ABOUTBOX) onAbout();
  else ui::Dialog::OnSysCommand(command);
}

void MainDialog::SetScriptedLogin(std::string id, std::string password) {
  scripted_ = true;
  scriptedId_ = std::move(id);
  scriptedPassword_ = std::move(password);
}

void MainDialog::SetPanel(const std::string& id, const std::string& password, int type, const std::string& package,
                          const std::string& version, bool factory) {
  SetItemText(1055, id);
  SetItemText(1056, password);
  ItemAs<ui::ComboBox>(1066)->SetCurSel(type);
  packagePath_ = package;
  SetItemText(1057, package);
  SetItemText(1061, version);
  SetChecked(1062, factory ? 1 : 0);
}

}  // namespace mqtui
