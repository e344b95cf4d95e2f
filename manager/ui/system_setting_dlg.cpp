#include "manager/ui/system_setting_dlg.h"

#include <algorithm>

#include "manager/core/language_table.h"
#include "manager/ui/change_save_folder_dlg.h"
#include "manager/ui/dialog_placement.h"
#include "manager/ui/password_page.h"
#include "manager/ui/remote_con_page.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/message_box.h"
#include "ui/text_controls.h"
#include "ui/value_controls.h"

namespace mgr {
namespace {
constexpr int kCaution = 1218, kNotice = 1219, kIntervalLabel = 1086, kDiskFullLabel = 1087, kUnitLabel = 1090;
constexpr int kWidth = 188, kHeight = 438;
}  // namespace

ui::DialogTemplate CSystemSettingDlg::Template() {
  using ui::ControlKind;
  using ui::Rect;
  ui::DialogTemplate t{"Manager Sys. Setting", kWidth, kHeight, {}};
  const std::uint32_t off = ui::WS_DISABLED;
  t.controls = {
      {kCaution, ControlKind::Static, Rect::FromXYWH(8, 6, 172, 16), "CAUTION", ui::SS_CENTER},
      {kNotice, ControlKind::Static, Rect::FromXYWH(8, 24, 172, 64), ""},
      {kSystemSet, ControlKind::CheckBox, Rect::FromXYWH(8, 94, 120, 20), "System Set"},
      {kTab, ControlKind::Tab, Rect::FromXYWH(5, 120, 178, 280), "", off},
      {kIntervalLabel, ControlKind::Static, Rect::FromXYWH(14, 282, 76, 16), "Time Interval", off},
      {kInterval, ControlKind::ComboBox, Rect::FromXYWH(92, 280, 84, 20), "", 0},
      {kDiskFullLabel, ControlKind::Static, Rect::FromXYWH(14, 306, 76, 16), "DiskFull", off},
      {kDiskFull, ControlKind::ComboBox, Rect::FromXYWH(92, 304, 84, 20), "", 0},
      {kUnitLabel, ControlKind::Static, Rect::FromXYWH(14, 330, 76, 16), "Del. Unit", off},
      {kDeleteUnit, ControlKind::ComboBox, Rect::FromXYWH(92, 328, 84, 20), "", 0},
      {kChangeFolder, ControlKind::Button, Rect::FromXYWH(14, 360, 162, 24), "Change Save Folder", off},
      {ui::IDOK, ControlKind::Button, Rect::FromXYWH(8, 408, 84, 24), "OK", off | ui::BS_DEFPUSHBUTTON},
      {ui::IDCANCEL, ControlKind::Button, Rect::FromXYWH(96, 408, 84, 24), "Cancel"},
  };
  return t;
}

CSystemSettingDlg::CSystemSettingDlg(ui::Window* parent, DialogHost& host)
    : CCountedDialog(Template(), parent), host_(host), font_(ui::Font::Create("MS Sans Serif", 12, 5, 900)) {
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
  for (int id : {kInterval, kDiskFull, kDeleteUnit}) EnableItem(id, false);
  passwordPage_ = new CPasswordPage(this, host.Secure());
  remotePage_ = new CRemoteConPage(this, host);
}

CSystemSettingDlg::~CSystemSettingDlg() { Destroy(); }

bool CSystemSettingDlg::OnInitDialog() {
  // At the device tree's place on the screen, 10 pixels higher.
  ui::Rect at = CentredOnScreen(kWidth, kHeight);
  if (auto* main = dynamic_cast<ui::Dialog*>(ui::MainWindow()))
    if (ui::Window* tree = main->Item(1026)) {
      const ui::Point p = tree->ClientToScreen({0, 0});
      at = ui::Rect::FromXYWH(p.x, p.y - 10, kWidth, kHeight);
    }
  MoveWindow(at);
  for (int id : {kCaution, kNotice})
    if (ui::Window* w = Item(id)) w->SetFont(font_);
  SetItemText(kCaution, GetLangText(89, "CAUTION"));
  SetItemText(kNotice, GetLangText(90,
                                   "This dialog box controls a system of QMX Manager. If you want to change the "
                                   "setting, please refer to the manual."));
  SetItemText(kSystemSet, GetLangText(91, "System Set"));
  SetItemText(kIntervalLabel, GetLangText(101, "Time Interval"));
  SetItemText(kDiskFullLabel, GetLangText(102, "DiskFull"));
  SetItemText(kUnitLabel, GetLangText(148, "Del. Unit"));
  SetItemText(kChangeFolder, GetLangText(533, "Change Save Folder"));
  SetItemText(ui::IDOK, GetLangText(1, "OK"));
  SetItemText(ui::IDCANCEL, GetLangText(2, "Cancel"));
  const NodePublic& node = host_.Settings().node;
  auto fill = [&](int id, std::initializer_list<std::pair<int, const char*>> items, int selection) {
    auto* c = ItemAs<ui::ComboBox>(id);
    for (const auto& [number, text] : items) c->AddString(number ? GetLangText(number, text) : text);
    c->SetCurSel(selection);
  };
  fill(kInterval, {{103, " 5min"}, {104, "10min"}, {105, "15min"}, {106, "20min"}}, node.timerInterval);
  fill(kDiskFull, {{0, "5GB"}, {0, "10GB"}, {0, "20GB"}, {0, "30GB"}}, node.storageLimit);
  fill(kDeleteUnit, {{107, "day"}, {108, "time"}}, node.deleteUnit);
  auto* tab = ItemAs<ui::TabControl>(kTab);
  tab->InsertItem(0, GetLangText(92, "Password"));
  tab->InsertItem(1, GetLangText(96, "Remote Con."));
  passwordPage_->MoveWindow(12, 143, 165, 125);
  remotePage_->MoveWindow(12, 150, 161, 120);
  passwordPage_->CreateModeless();
  remotePage_->CreateModeless();
  tab->SetCurSel(0);
  ShowTab(0);
  Unlock(false);
  return true;
}

void CSystemSettingDlg::Unlock(bool on) {
  unlocked_ = on;
  for (int id :
       {kIntervalLabel, kDiskFullLabel, kUnitLabel, kChangeFolder, kInterval, kDiskFull, kDeleteUnit, ui::IDOK, kTab})
    EnableItem(id, on);
  const SecureFunctions& store = host_.Secure();
  passwordPage_->EnablePage(on && store.IsLanCard && store.IsLanCard() == 1);
  remotePage_->EnablePage(on);
}

void CSystemSettingDlg::ShowTab(int tab) {
  passwordPage_->ShowWindow(tab == 0);
  remotePage_->ShowWindow(tab == 1);
  (tab == 0 ? static_cast<ui::Window*>(passwordPage_) : remotePage_)->raise();
}

void CSystemSettingDlg::ChangeSaveFolder() {
  for (int view = 0; view < kVisibleViews + kHiddenRecorders; ++view)
    if (LiveCell* cell = host_.ViewCell(view); cell && (cell->State() & 0xFF) > 1) {
      ui::MessageBox(this, GetLangText(543, "Stop all the recording before changing the save folder."), "QMX Manager",
                     ui::MB_OK | ui::MB_ICONWARNING);
      return;
    }
  CChangeSaveFolderDlg d(this, host_);
  d.DoModal();
}

void CSystemSettingDlg::OnCommand(int id, int code, ui::HWND) {
  if (code != ui::BN_CLICKED) return;
  if (id == kSystemSet) Unlock(!unlocked_);
  else if (id == kChangeFolder) ChangeSaveFolder();
}

ui::LRESULT CSystemSettingDlg::OnNotify(int id, const ui::NotifyInfo& n) {
  if (id == kTab && n.code == ui::TCN_SELCHANGE) ShowTab(n.item);
  return 0;
}

void CSystemSettingDlg::OnOK() {
  if (!unlocked_) return;
  if (passwordPage_->Apply() != 1) return;
  host_.StopSpaceMgr(false);
  NodePublic& node = host_.Settings().node;
  const NodePublic before = node;
  node.timerInterval = std::max(0, ItemAs<ui::ComboBox>(kInterval)->GetCurSel());
  node.storageLimit = std::max(0, ItemAs<ui::ComboBox>(kDiskFull)->GetCurSel());
  node.deleteUnit = std::max(0, ItemAs<ui::ComboBox>(kDeleteUnit)->GetCurSel());
  const bool saved = host_.SaveSettings();
  host_.StartSpaceMgr();
  if (!saved) {
    node.timerInterval = before.timerInterval, node.storageLimit = before.storageLimit,
    node.deleteUnit = before.deleteUnit;
    ui::MessageBox(this, "The settings could not be saved (NodeInfo.mni was not written); nothing was changed.",
                   "QMX Manager", ui::MB_OK | ui::MB_ICONWARNING);
    return;
  }
  EndDialog(ui::IDOK);
}

}  // namespace mgr
