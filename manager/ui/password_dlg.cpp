#include "manager/ui/password_dlg.h"

#include "manager/core/language_table.h"
#include "manager/ui/dialog_pictures.h"
#include "manager/ui/dialog_placement.h"
#include "manager/ui/picture_window.h"
#include "ui/message_box.h"
#include "ui/painter.h"
#include "ui/system_look.h"
#include "ui/text_controls.h"
#include "ui/window_icon.h"
#include "ui/window_state.h"

namespace mgr {
namespace {
constexpr int kEdit = 1000, kLabel = 1229;
constexpr std::uint32_t kRestTimer = 1;
}  // namespace

ui::DialogTemplate CPasswordDlg::Template() {
  ui::DialogTemplate t{"QMX Manager", 270, 110, {}};
  t.controls = {{kLabel, ui::ControlKind::Static, ui::Rect::FromXYWH(10, 16, 85, 20), "Password :"},
                {kEdit, ui::ControlKind::Edit, ui::Rect::FromXYWH(105, 14, 150, 20), "", ui::ES_PASSWORD},
                {ui::IDOK, ui::ControlKind::Button, ui::Rect::FromXYWH(15, 55, 110, 40), "OK", ui::BS_DEFPUSHBUTTON},
                {ui::IDCANCEL, ui::ControlKind::Button, ui::Rect::FromXYWH(140, 55, 110, 40), "Cancel"}};
  return t;
}

CPasswordDlg::CPasswordDlg(ui::Window* parent, int (*isAdmin)(const char*))
    : CCountedDialog(Template(), parent), isAdmin_(isAdmin) {}

bool CPasswordDlg::OnInitDialog() {
  SetText("QMX Manager");
  const ui::Bitmap icon = LoadBitmapResource(pictures::kPasswordIcon);
  ui::SetWindowIcon(this, icon, ui::ICON_BIG);
  ui::SetWindowIcon(this, icon, ui::ICON_SMALL);
  MoveWindow(CentredOnScreen(270, 110));
  SetItemText(kLabel, GetLangText(72, "Password :"));
  SetItemText(ui::IDOK, GetLangText(1, "OK"));
  SetItemText(ui::IDCANCEL, GetLangText(2, "Cancel"));
  if (auto* e = ItemAs<ui::EditBox>(kEdit)) e->SetLimitText(64);
  if (ui::Window* e = Item(kEdit)) e->SetFocus();
  return false;
}

void CPasswordDlg::OnOK() {
  if (resting_) return;
  const PasswordCheck c = CheckAdminPassword(GetItemText(kEdit), isAdmin_);
  if (c.accepted) {
    EndDialog(ui::IDOK);
    return;
  }
  ui::MessageBox(this, c.box.defaultText, "QMX Manager", ui::MB_OK | ui::MB_ICONWARNING);
  SetItemText(kEdit, "");
  if (ui::Window* e = Item(kEdit)) e->SetFocus();
  if (c.askedStore) {
    backoff_.Refused();
    Rest(backoff_.Rest());
  }
}

void CPasswordDlg::Rest(std::chrono::milliseconds ms) {
  if (ms.count() <= 0) return;
  resting_ = true;
  EnableItem(ui::IDOK, false);
  (void)SetTimer(kRestTimer, static_cast<std::uint32_t>(ms.count()));  // on our own window, or one already going
}

void CPasswordDlg::OnTimer(std::uint32_t id) {
  if (id != kRestTimer) return;
  (void)KillTimer(kRestTimer);  // on our own window, or one already going
  resting_ = false;
  EnableItem(ui::IDOK, true);
}

void CPasswordDlg::OnPaint(ui::Painter& p) {
  if (!ui::IsMinimized(this)) return;
  // Minimised: the icon centred on the erased background.
  const ui::Bitmap icon = ui::GetWindowIcon(this, ui::ICON_BIG);
  p.FillRect(ClientRect(), ui::GetSysColor(ui::COLOR_BTNFACE));
  if (!icon.IsNull()) p.DrawBitmap(icon, (width() - icon.Width()) / 2, (height() - icon.Height()) / 2);
}

}  // namespace mgr
