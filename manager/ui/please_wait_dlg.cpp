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
  t.controls = {
      {kLabel, ui::ControlKind::Static, ui::Rect::FromXYWH(10, 22, 200, 24), "Please Wait...", ui::SS_CENTER}};
  return t;
}

CPleaseWaitDlg::CPleaseWaitDlg(ui::Window* parent) : ui::Dialog(Template(), parent) {
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
}

CPleaseWaitDlg::~CPleaseWaitDlg() { Destroy(); }

bool CPleaseWaitDlg::OnInitDialog() {
  MoveWindow(CentredOnScreen(width(), height()));
  (void)SetTimer(kWaitTimer, kWaitMs);  // on our own window, or one already going
  SetItemText(kLabel, GetLangText(139, "Please Wait..."));
  return true;
}

void CPleaseWaitDlg::OnTimer(std::uint32_t id) {
  if (id == kWaitTimer) {
    (void)KillTimer(kWaitTimer);  // on our own window, or one already going
    SetItemText(kLabel, "Resolution Failed...");
    (void)SetTimer(kEndTimer, 10);  // on our own window, or one already going
  } else if (id == kEndTimer) {
    (void)KillTimer(kEndTimer);  // on our own window, or one already going
    EndDialog(kTimedOut);
  }
}

void CPleaseWaitDlg::OnClose() {
  (void)KillTimer(kWaitTimer);  // on our own window, or one already going
  (void)KillTimer(kEndTimer);   // on our own window, or one already going
  EndDialog(kClosed);
}

void CPleaseWaitDlg::OnDestroy() {
  (void)KillTimer(kWaitTimer);  // on our own window, or one already going
  (void)KillTimer(kEndTimer);   // on our own window, or one already going
}

}  // namespace mgr
