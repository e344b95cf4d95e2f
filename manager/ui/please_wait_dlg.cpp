#include "manager/ui/please_wait_dlg.h"

#include "manager/core/language_table.h"
#include "manager/ui/dialog_placement.h"
#include "ui/text_controls.h"

namespace mgr {
namespace {
constexpr int kLabel = 1075;
constexpr std::uint32_t kWaitTimer = 0, kEndTimer = 1;
}  // namespace

ui::DialogTemplate CPleaseWaitDlg::Template() {
  ui::DialogTemplate t{"QMX Manager", 220, 70, {}};
  t.controls = {{kLabel, ui::ControlKind::Static, ui::Rect::FromXYWH(10, 22, 200, 24), "Please Wait...", ui::SS_CENTER}};
  return t;
}

CPleaseWaitDlg::CPleaseWaitDlg(ui::Window* parent) : ui::Dialog(Template(), parent) {
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
}

CPleaseWaitDlg::~CPleaseWaitDlg() { Destroy(); }

bool CPleaseWaitDlg::OnInitDialog() {
  MoveWindow(CentredOnScreen(width(), height()));
  SetTimer(kWaitTimer, kWaitMs);
  SetItemText(kLabel, GetLangText(139, "Please Wait..."));
  return true;
}

void CPleaseWaitDlg::OnTimer(std::uint32_t id) {
  if (id == kWaitTimer) {
    KillTimer(kWaitTimer);
    SetItemText(kLabel, "Resolution Failed...");
    SetTimer(kEndTimer, 10);
  } else if (id == kEndTimer) {
    KillTimer(kEndTimer);
    EndDialog(kTimedOut);
  }
}

void CPleaseWaitDlg::OnClose() {
  KillTimer(kWaitTimer);
  KillTimer(kEndTimer);
  EndDialog(kClosed);
}

void CPleaseWaitDlg::OnDestroy() {
  KillTimer(kWaitTimer);
  KillTimer(kEndTimer);
}

}  // namespace mgr
