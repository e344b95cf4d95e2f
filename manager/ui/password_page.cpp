#include "manager/ui/password_page.h"

#include "manager/core/language_table.h"
#include "manager/core/system_settings_model.h"
#include "ui/buttons.h"
#include "ui/message_box.h"
#include "ui/text_controls.h"

namespace mgr {

ui::DialogTemplate CPasswordPage::Template() {
  ui::DialogTemplate t{"", 165, 125, {}};
  t.child = true;
  t.controls = {
      {kFrame, ui::ControlKind::GroupBox, ui::Rect::FromXYWH(0, 0, 165, 125), ""},
      {kEnable, ui::ControlKind::CheckBox, ui::Rect::FromXYWH(10, 12, 145, 20), "Enable password"},
      {kPasswordLabel, ui::ControlKind::Static, ui::Rect::FromXYWH(10, 42, 60, 18), "Password"},
      {kPassword, ui::ControlKind::Edit, ui::Rect::FromXYWH(72, 40, 84, 22), "", ui::ES_PASSWORD},
      {kConfirmLabel, ui::ControlKind::Static, ui::Rect::FromXYWH(10, 74, 60, 18), "Confirm"},
      {kConfirm, ui::ControlKind::Edit, ui::Rect::FromXYWH(72, 72, 84, 22), "", ui::ES_PASSWORD},
  };
  return t;
}

CPasswordPage::CPasswordPage(ui::Window* parent, const SecureFunctions& store)
    : ui::Dialog(Template(), parent), store_(store) {
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
}

CPasswordPage::~CPasswordPage() { Destroy(); }

bool CPasswordPage::OnInitDialog() {
  SetChecked(kEnable, store_.IsEnablePasswd && store_.IsEnablePasswd() == 1 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  SetItemText(kPassword, "");
  SetItemText(kConfirm, "");
  for (int id : {kPassword, kConfirm})
    if (auto* e = ItemAs<ui::EditBox>(id)) e->SetLimitText(64);
  SetItemText(kEnable, GetLangText(93, "Enable password"));
  SetItemText(kPasswordLabel, GetLangText(94, "Password"));
  SetItemText(kConfirmLabel, GetLangText(95, "Confirm"));
  EnablePage(false);
  return true;
}

void CPasswordPage::FollowCheck() {
  const bool edits = pageOn_ && IsChecked(kEnable) == ui::BST_CHECKED;
  for (int id : {kPassword, kConfirm, kPasswordLabel, kConfirmLabel}) EnableItem(id, edits);
}

void CPasswordPage::EnablePage(bool on) {
  pageOn_ = on;
  EnableItem(kEnable, on);
  EnableItem(kFrame, on);
  FollowCheck();
}

void CPasswordPage::OnCommand(int id, int code, ui::HWND) {
  if (id != kEnable || code != ui::BN_CLICKED) return;
  FollowCheck();
  if (ui::Window* e = Item(kPassword)) e->SetFocus();
}

int CPasswordPage::Apply() {
  const PasswordApplyResult r =
      ApplyPasswordPage(IsChecked(kEnable) == ui::BST_CHECKED, GetItemText(kPassword), GetItemText(kConfirm), store_);
  if (!r.box.empty()) {
    ui::MessageBox(this, r.box.defaultText, "QMX Manager", ui::MB_OK | ui::MB_ICONWARNING);
    if (ui::Window* e = Item(r.box.focusId ? r.box.focusId : kPassword)) e->SetFocus();
  }
  return r.result;
}

}  // namespace mgr
