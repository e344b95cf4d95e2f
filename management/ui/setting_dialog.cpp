#include "setting_dialog.h"

#include "db_viewer_dialog.h"
#include "management/core/language_table.h"
#include "ui/ip_address_control.h"
#include "ui/message_box.h"
#include "ui/open_file_dialog.h"
#include "ui/text_controls.h"

namespace mqtui {
namespace {

using mqt::LangText;
using ui::ControlKind;
using ui::Rect;

constexpr int kIpIds[] = {1039, 1040, 1041, 1042, 1043};

ui::DialogTemplate settingTemplate() {
  return {LangText(43),
          470,
          330,
          {
              {1034, ControlKind::Radio, Rect::FromXYWH(10, 10, 440, 22), LangText(44), ui::WS_GROUP},
              {1035, ControlKind::Radio, Rect::FromXYWH(10, 72, 440, 22), LangText(45), 0},
              {1044, ControlKind::Edit, Rect::FromXYWH(30, 36, 230, 24), "", ui::ES_READONLY},
              {1045, ControlKind::Button, Rect::FromXYWH(270, 36, 85, 24), LangText(46), 0},
              {1047, ControlKind::Button, Rect::FromXYWH(360, 36, 85, 24), LangText(47), 0},
              {1049, ControlKind::GroupBox, Rect::FromXYWH(10, 98, 450, 186), LangText(43), 0},
              {1037, ControlKind::Radio, Rect::FromXYWH(30, 120, 120, 22), LangText(22), ui::WS_GROUP},
              {1038, ControlKind::Radio, Rect::FromXYWH(160, 120, 120, 22), LangText(23), 0},
              {1051, ControlKind::Static, Rect::FromXYWH(30, 152, 120, 20), LangText(48), 0},
              {1039, ControlKind::Custom, Rect::FromXYWH(160, 148, 130, 24), "", 0},
              {1048, ControlKind::Static, Rect::FromXYWH(295, 152, 20, 20), " ~ ", 0},
              {1040, ControlKind::Custom, Rect::FromXYWH(320, 148, 130, 24), "", 0},
              {1052, ControlKind::Static, Rect::FromXYWH(30, 184, 120, 20), LangText(17), 0},
              {1041, ControlKind::Custom, Rect::FromXYWH(160, 180, 130, 24), "", 0},
              {1053, ControlKind::Static, Rect::FromXYWH(30, 216, 120, 20), LangText(18), 0},
              {1042, ControlKind::Custom, Rect::FromXYWH(160, 212, 130, 24), "", 0},
              {1054, ControlKind::Static, Rect::FromXYWH(30, 248, 120, 20), LangText(19), 0},
              {1043, ControlKind::Custom, Rect::FromXYWH(160, 244, 130, 24), "", 0},
              {ui::IDOK, ControlKind::Button, Rect::FromXYWH(300, 294, 75, 26), LangText(1), ui::BS_DEFPUSHBUTTON},
              {ui::IDCANCEL, ControlKind::Button, Rect::FromXYWH(385, 294, 75, 26), LangText(2), 0},
          }};
}

}  // namespace

SettingDialog::SettingDialog(ui::Window* parent, std::string settingsPath)
    : ui::Dialog(settingTemplate(), parent), path_(std::move(settingsPath)) {
  for (int id : kIpIds) Attach(id, new ui::IpAddressControl(this, id));
}

mqt::Ipv4 SettingDialog::address(int id) const {
  mqt::Ipv4 a{};
  ItemAs<ui::IpAddressControl>(id)->GetAddress(a);
  return a;
}

void SettingDialog::setAddress(int id, const mqt::Ipv4& a) { ItemAs<ui::IpAddressControl>(id)->SetAddress(a); }

bool SettingDialog::OnInitDialog() {
  mqt::LoadManagementSettings(path_, settings_);
  SetChecked(1034, settings_.ipSettingType == 1);
  SetChecked(1035, settings_.ipSettingType != 1);
  SetChecked(1037, 1);
  const mqt::Ipv4* values[] = {&settings_.startIp, &settings_.endIp, &settings_.netmask, &settings_.gateway,
                               &settings_.dns};
  for (int i = 0; i < 5; ++i) setAddress(kIpIds[i], *values[i]);
  ApplyFormRule();
  return true;
}

void SettingDialog::ApplyFormRule() {
  const bool fileForm = IsChecked(1034) != 0;
  const bool staticIp = IsChecked(1037) != 0;
  EnableItem(1045, fileForm);
  EnableItem(1047, fileForm);
  for (int id : {1037, 1038, 1039, 1040}) EnableItem(id, !fileForm);
  for (int id : {1041, 1042, 1043}) EnableItem(id, !fileForm && staticIp);
}

void SettingDialog::OnCommand(int id, int code, ui::HWND from) {
  switch (id) {
    case 1034:
    case 1035:
    case 1037:
    case 1038: ApplyFormRule(); return;
    case 1045: selectFile(); return;
    case 1047: viewFile(); return;
    default: ui::Dialog::OnCommand(id, code, from);
  }
}

void SettingDialog::selectFile() {
  ui::OpenFileRequest r;
  r.defaultExtension = "txt";
  r.fileName = "*.txt";
  r.filter = "텍스트(*.txt)|*.txt|모든파일(*.*)|*.*||";
  if (const auto path = ui::GetOpenFileName(this, r)) {
    SetItemText(1044, *path);
    DbViewerDialog(this, *path).DoModal();
  }
}

void SettingDialog::viewFile() {
  const std::string file = GetItemText(1044);
  if (!file.empty()) DbViewerDialog(this, file).DoModal();
}

void SettingDialog::OnOK() {
  choice_.fileForm = IsChecked(1034) != 0;
  choice_.staticIp = IsChecked(1037) != 0;
  choice_.fileName = GetItemText(1044);
  choice_.start = address(1039);
  choice_.end = address(1040);
  choice_.netmask = address(1041);
  choice_.gateway = address(1042);
  choice_.dns = address(1043);
  settings_.ipSettingType = choice_.fileForm ? 1 : 0;
  settings_.startIp = choice_.start;
  settings_.endIp = choice_.end;
  settings_.netmask = choice_.netmask;
  settings_.gateway = choice_.gateway;
  settings_.dns = choice_.dns;
  std::string why;
  if (!mqt::SaveManagementSettings(path_, settings_, &why))
    ui::MessageBox(this, why, LangText(43), ui::MB_OK | ui::MB_ICONERROR);
  EndDialog(ui::IDOK);
}

void SettingDialog::OnCancel() {
  std::string why;
  if (!mqt::SaveManagementSettings(path_, settings_, &why))
    ui::MessageBox(this, why, LangText(43), ui::MB_OK | ui::MB_ICONERROR);
  EndDialog(ui::IDCANCEL);
}

}  // namespace mqtui
