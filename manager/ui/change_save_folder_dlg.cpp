#include "manager/ui/change_save_folder_dlg.h"

#include "manager/core/language_table.h"
#include "manager/core/manager_ini.h"
#include "manager/core/system_settings_model.h"
#include "manager/ui/color_static.h"
#include "manager/ui/dialog_placement.h"
#include "ui/message_box.h"
#include "ui/text_controls.h"
#include "win/profile.h"

namespace mgr {
namespace {
constexpr int kCurrentLabel = 1091, kExample = 1089, kExampleLabel = 1093, kNewLabel = 1092, kEdit = 1088;
constexpr int kWidth = 380, kHeight = 190;
}  // namespace

ui::DialogTemplate CChangeSaveFolderDlg::Template() {
  ui::DialogTemplate t{"Change save folder", kWidth, kHeight, {}};
  t.controls = {
      {kCurrentLabel, ui::ControlKind::Static, ui::Rect::FromXYWH(12, 12, 356, 18), "Current Save Folder"},
      {kExampleLabel, ui::ControlKind::Static, ui::Rect::FromXYWH(12, 34, 60, 18), "Example :"},
      {kExample, ui::ControlKind::Custom, ui::Rect::FromXYWH(76, 32, 292, 22), ""},
      {kNewLabel, ui::ControlKind::Static, ui::Rect::FromXYWH(12, 70, 356, 18), "Enter New Save Folder"},
      {kEdit, ui::ControlKind::Edit, ui::Rect::FromXYWH(12, 92, 356, 24), ""},
      {ui::IDOK, ui::ControlKind::Button, ui::Rect::FromXYWH(196, 146, 80, 28), "OK", ui::BS_DEFPUSHBUTTON},
      {ui::IDCANCEL, ui::ControlKind::Button, ui::Rect::FromXYWH(288, 146, 80, 28), "Cancel"},
  };
  return t;
}

CChangeSaveFolderDlg::CChangeSaveFolderDlg(ui::Window* parent, DialogHost& host)
    : ui::Dialog(Template(), parent), host_(host) {
  auto* example = new CColorStatic(this, kExample, 1);
  example->SetBkColor(0x000000);
  example->SetTextColor(0x00FFFF);
  Attach(kExample, example);
}

CChangeSaveFolderDlg::~CChangeSaveFolderDlg() { Destroy(); }

bool CChangeSaveFolderDlg::OnInitDialog() {
  SetItemText(kCurrentLabel, GetLangText(534, "Current Save Folder"));
  SetItemText(kNewLabel, GetLangText(535, "Enter New Save Folder"));
  SetItemText(ui::IDOK, GetLangText(501, "OK"));
  SetItemText(ui::IDCANCEL, GetLangText(502, "Cancel"));
  SetText(GetLangText(533, "Change Save Folder"));
  const std::string ini = host_.ProgramFolder() + "/QMXManager.ini";
  char folder[260] = "";
  win::GetPrivateProfileString("SAVE_FOLDER", "SAVE_FOLDER", "", folder, sizeof folder, ini.c_str());
  current_ = folder;
  if (current_.empty()) {
    current_ = "save";
    WriteSaveFolder(ini, current_);
  }
  SetItemText(kExample, SaveFolderExample(current_));
  SetItemText(kEdit, current_);  // its change notice fills the example again
  MoveWindow(CentredOnWindow(ParentWindow() ? ParentWindow() : ui::MainWindow(), kWidth, kHeight));
  if (ui::Window* e = Item(kEdit)) e->SetFocus();
  return false;
}

void CChangeSaveFolderDlg::OnCommand(int id, int code, ui::HWND) {
  if (id == kEdit && code == ui::EN_CHANGE)
    SetItemText(kExample, SaveFolderExample(NormaliseFolderText(GetItemText(kEdit))));
}

void CChangeSaveFolderDlg::Refuse(const std::string& text, bool select) {
  ui::MessageBox(this, text, "", ui::MB_OK);
  if (auto* e = ItemAs<ui::EditBox>(kEdit)) {
    e->SetFocus();
    if (select) e->SetSel(0, -1);
  }
}

void CChangeSaveFolderDlg::OnOK() {
  const FolderCheck check = CheckNewSaveFolder(GetItemText(kEdit));
  if (!check.box.empty()) return Refuse(check.box.defaultText, check.selectText);
  std::string why;
  if (!host_.ChangeSaveFolder(check.folder, &why)) {
    std::string text =
        GetLangText(544, "Can not change the save folder.\n\nRetry right after shutting down the QMXManager.");
    if (!why.empty()) text += "\n(" + why + ")";
    return Refuse(text, false);
  }
  EndDialog(ui::IDOK);
}

}  // namespace mgr
