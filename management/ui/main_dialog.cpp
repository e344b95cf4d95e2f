#include "main_dialog.h"

#include "management/core/language_table.h"
#include "ui/choice_controls.h"
#include "ui/ip_address_control.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "ui/system_menu.h"
#include "ui/text_controls.h"
#include "win/adapter.h"
#include "win/module_path.h"
#include "win/version_info.h"

namespace mqtui {
namespace {

using mqt::LangText;
using ui::ControlKind;
using ui::Rect;

// The controls of the network side panel and of the firmware panel (shown by mode).
constexpr int kNetworkPanel[] = {1006, 1007, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1008, 1009, 1018, 1019,
                                 1020, 1010, 1021, 1022, 1023, 1024, 1025, 1026, 102,  103,  104,  105,  1027};
constexpr int kFirmwarePanel[] = {1028, 1029, 1030, 1055, 1056, 1032, 1068, 1062, 1031, 1065,
                                  1066, 1058, 1057, 1059, 1060, 1061, 1067, 1063, 1064};

ui::DialogTemplate mainTemplate() {
  auto label = [](int id, int x, int y, int text) {
    return ui::ControlSpec{id, ControlKind::Static, Rect::FromXYWH(x, y, 100, 20), LangText(text) + " :", 0};
  };
  std::vector<ui::ControlSpec> c = {
      {1000, ControlKind::Button, Rect::FromXYWH(10, 10, 150, 55), LangText(3), 0},
      {1001, ControlKind::Button, Rect::FromXYWH(170, 10, 150, 55), LangText(4), 0},
      {1003, ControlKind::Button, Rect::FromXYWH(330, 10, 150, 55), LangText(5), 0},
      {1004, ControlKind::Button, Rect::FromXYWH(490, 10, 150, 55), LangText(6), 0},
      {1005, ControlKind::Button, Rect::FromXYWH(650, 10, 150, 55), LangText(7), 0},
      {1002, ControlKind::ReportList, Rect::FromXYWH(10, 85, 740, 460), "", 0},
      {1006, ControlKind::GroupBox, Rect::FromXYWH(760, 85, 250, 130), LangText(15), 0},
      label(1007, 770, 108, 16),
      label(1011, 770, 132, 17),
      label(1012, 770, 156, 18),
      label(1013, 770, 180, 19),
      {1014, ControlKind::Static, Rect::FromXYWH(880, 108, 125, 20), "", 0},
      {1015, ControlKind::Static, Rect::FromXYWH(880, 132, 125, 20), "", 0},
      {1016, ControlKind::Static, Rect::FromXYWH(880, 156, 125, 20), "", 0},
      {1017, ControlKind::Static, Rect::FromXYWH(880, 180, 125, 20), "", 0},
      {1008, ControlKind::GroupBox, Rect::FromXYWH(760, 222, 250, 323), LangText(20), 0},
      {1009, ControlKind::GroupBox, Rect::FromXYWH(770, 242, 230, 52), LangText(21), 0},
      {1018, ControlKind::Radio, Rect::FromXYWH(778, 264, 75, 22), LangText(22), ui::WS_GROUP},
      {1019, ControlKind::Radio, Rect::FromXYWH(855, 264, 65, 22), LangText(23), 0},
      {1020, ControlKind::Radio, Rect::FromXYWH(922, 264, 70, 22), LangText(24), 0},
      {1010, ControlKind::GroupBox, Rect::FromXYWH(770, 300, 230, 190), LangText(25), 0},
      label(1021, 778, 322, 10),
      label(1023, 778, 354, 11),
      label(1024, 778, 386, 17),
      label(1025, 778, 418, 18),
      label(1026, 778, 450, 19),
      {1022, ControlKind::Edit, Rect::FromXYWH(868, 318, 127, 24), "", ui::ES_READONLY},
      {102, ControlKind::Custom, Rect::FromXYWH(868, 350, 127, 24), "", 0},
      {103, ControlKind::Custom, Rect::FromXYWH(868, 382, 127, 24), "", 0},
      {104, ControlKind::Custom, Rect::FromXYWH(868, 414, 127, 24), "", 0},
      {105, ControlKind::Custom, Rect::FromXYWH(868, 446, 127, 24), "", 0},
      {1027, ControlKind::Button, Rect::FromXYWH(880, 500, 120, 30), LangText(26), 0},
      {1028, ControlKind::GroupBox, Rect::FromXYWH(760, 85, 250, 90), LangText(30), 0},
      label(1029, 770, 108, 31),
      label(1030, 770, 140, 32),
      {1055, ControlKind::Edit, Rect::FromXYWH(865, 104, 135, 24), "", 0},
      {1056, ControlKind::Edit, Rect::FromXYWH(865, 136, 135, 24), "", ui::ES_PASSWORD},
      {1032, ControlKind::GroupBox, Rect::FromXYWH(760, 180, 250, 75), LangText(54), 0},
      {1068, ControlKind::CheckBox, Rect::FromXYWH(770, 200, 230, 22), LangText(62), ui::WS_DISABLED},
      {1062, ControlKind::CheckBox, Rect::FromXYWH(770, 224, 235, 22), LangText(55), ui::WS_DISABLED},
      {1031, ControlKind::GroupBox, Rect::FromXYWH(760, 260, 250, 200), LangText(51), 0},
      {1065, ControlKind::Static, Rect::FromXYWH(770, 284, 80, 20), "Type", 0},
      {1066, ControlKind::ComboBox, Rect::FromXYWH(865, 280, 135, 24), "", 0},
      {1058, ControlKind::Static, Rect::FromXYWH(770, 314, 200, 20), LangText(52), 0},
      {1057, ControlKind::Edit, Rect::FromXYWH(770, 336, 150, 24), "", ui::ES_READONLY},
      {1059, ControlKind::Button, Rect::FromXYWH(925, 336, 80, 24), LangText(46), 0},
      {1060, ControlKind::Static, Rect::FromXYWH(770, 370, 200, 20), LangText(53), 0},
      {1061, ControlKind::Edit, Rect::FromXYWH(770, 392, 230, 24), "", 0},
      {1067, ControlKind::Button, Rect::FromXYWH(760, 470, 80, 30), LangText(59), 0},
      {1063, ControlKind::Button, Rect::FromXYWH(845, 470, 80, 30), LangText(7), 0},
      {1064, ControlKind::Button, Rect::FromXYWH(930, 470, 80, 30), LangText(2), 0},
  };
  return {"MQTManagement", 1020, 555, c};
}

// The language table comes first: every text of the template goes through it.
ui::DialogTemplate languageFirst(const std::string& folder) {
  mqt::CreateLanguageTable(folder + "/MQTManagementLanguage.ini");
  return mainTemplate();
}

std::string titleVersion() {
  win::VersionInfo v;
  if (v.OpenFile(win::moduleFileName())) return v.ProductVersion();
  return "";
}

}  // namespace

MainDialog::MainDialog(std::string folder)
    : ui::Dialog(languageFirst(folder)), folder_(std::move(folder)), settingsPath_(folder_ + "/MQTManagement.ini") {
  for (int id : {102, 103, 104, 105}) Attach(id, new ui::IpAddressControl(this, id));
  SetEnterKeyEnabled(false);
}

MainDialog::~MainDialog() { Destroy(); }

bool MainDialog::OnInitDialog() {
  ui::AppendSystemMenuItem(this, ui::IDM_ABOUTBOX, "MQTManagement 정보(&A)...");
  SetText("MQTManagement ver. " + titleVersion());
  mqt::LoadManagementSettings(settingsPath_, settings_);
  setupList();
  model_.Clear();
  auto* combo = ItemAs<ui::ComboBox>(1066);
  combo->AddString("TUVA");
  combo->AddString("KIRVAN");
  std::vector<win::AdapterInfo> adapters;
  for (auto& a : win::listAdapters())
    if (!a.loopback) adapters.push_back(a);
  if (adapters.empty()) {
    ui::MessageBox(this, "No Network Adapters Found on System.", "MQTManagement", ui::MB_OK | ui::MB_ICONERROR);
    EndDialog(ui::IDCANCEL);
    return true;
  }
  const win::AdapterInfo& a = adapters.front();
  SetItemText(1014, a.ipv4.empty() ? "" : a.ipv4.front().address);
  SetItemText(1015, a.ipv4.empty() ? "" : a.ipv4.front().netmask);
  SetItemText(1016, a.gateways.empty() ? "" : a.gateways.front());
  SetItemText(1017, a.dnsServers.empty() ? "" : a.dnsServers.front());
  enableNetworkFields(false);
  SetItemText(1055, settings_.deviceId);
  SetItemText(1056, settings_.devicePassword);
  setMode(mqt::kIdle);
  return true;
}

void MainDialog::setupList() {
  auto* list = ItemAs<ui::ReportList>(1002);
  list->SetGridLines(true);
  list->SetFullRowSelect(true);
  list->EnableCheckBoxes(true);
  const int unit = (740 - 18 - 2) / 64;
  const int widths[] = {6, 8, 11, 9, 6, 10, 15};
  for (int c = 0; c < mqt::kColumns; ++c) list->InsertColumn(c, LangText(8 + c), widths[c] * unit);
  list->EnableHeaderCheckBox(true);
}

void MainDialog::refreshRows() {
  auto* list = ItemAs<ui::ReportList>(1002);
  list->SetRedraw(false);
  const auto& rows = model_.rows();
  if (list->GetItemCount() != static_cast<int>(rows.size())) {
    list->DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) list->InsertItem(static_cast<int>(i), "");
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i);
    list->SetCheck(r, rows[i].checked);
    for (int c = 0; c < mqt::kColumns; ++c) {
      const mqt::Cell& cell = rows[i].cells[static_cast<std::size_t>(c)];
      list->SetItemText(r, c, cell.text);
      list->SetCellColors(r, c, cell.fg.value_or(mqt::kBlack), cell.bg.value_or(mqt::kWhite));
      list->SetProgress(r, c, cell.progress);
      list->SetCellToolTip(r, c, cell.tip);
    }
  }
  list->SetRedraw(true);
}

void MainDialog::setMode(int m) {
  if (!model_.SetMode(m)) return;
  if (!model_.WantsRescanTimer()) (void)KillTimer(0);  // on our own live window: it cannot fail
  layout();
}

void MainDialog::layout() {
  const bool firmware = model_.mode() == mqt::kFirmwarePanel || model_.mode() == mqt::kDeviceJob;
  for (int id : kNetworkPanel) Item(id)->ShowWindow(!firmware);
  for (int id : kFirmwarePanel) Item(id)->ShowWindow(firmware);
  Item(1005)->ShowWindow(settings_.updateEnable == 1);
  for (int id : {1000, 1001, 1003, 1004}) EnableItem(id, !firmware);
  refreshRows();
}

void MainDialog::enableNetworkFields(bool on) {
  for (int id : {1018, 1019, 102, 103, 104, 105, 1027}) EnableItem(id, on);
}

void MainDialog::showSelection() {
  const topq::TopqDeviceRecord* r = model_.selected();
  if (!r) return;
  SetChecked(1018, r->networkType == 1);
  SetChecked(1019, r->networkType == 0);
  SetChecked(1020, r->networkType != 0 && r->networkType != 1);
  SetItemText(1022, mqt::MacListText(r->mac));
  ItemAs<ui::IpAddressControl>(102)->SetAddress(r->ip);
  ItemAs<ui::IpAddressControl>(103)->SetAddress(r->netmask);
  ItemAs<ui::IpAddressControl>(104)->SetAddress(r->gateway);
  ItemAs<ui::IpAddressControl>(105)->SetAddress(r->dns);
}

void MainDialog::loadPanel() {
  mqt::LoadManagementSettings(settingsPath_, settings_);
  SetItemText(1055, settings_.beforeId);
  SetItemText(1056, settings_.beforePassword);
  SetChecked(1062, settings_.factoryDefaultEnable == 1);
  ItemAs<ui::ComboBox>(1066)->SetCurSel(settings_.projectCode);
  packagePath_ = settings_.fileName;
  SetItemText(1057, settings_.fileName);
  SetItemText(1061, settings_.firmwareVersion);
}

void MainDialog::savePanel() {
  settings_.beforeId = GetItemText(1055);
  settings_.beforePassword = GetItemText(1056);
  settings_.factoryDefaultEnable = IsChecked(1062) ? 1 : 0;
  const int sel = ItemAs<ui::ComboBox>(1066)->GetCurSel();
  settings_.projectCode = sel < 0 ? 256 : sel;
  settings_.fileName = packagePath_;
  settings_.firmwareVersion = GetItemText(1061);
  std::string why;
  if (!mqt::SaveManagementSettings(settingsPath_, settings_, &why))
    ui::MessageBox(this, why, "MQTManagement", ui::MB_OK | ui::MB_ICONERROR);
}

}  // namespace mqtui
