#include "manager/ui/counted_dialog.h"

namespace mgr {
namespace {

int openDialogs = 0;

void Lower() { openDialogs = openDialogs - 1 <= 0 ? 0 : openDialogs - 1; }

}  // namespace

CCountedDialog::CCountedDialog(const ui::DialogTemplate& t, ui::Window* parent) : ui::Dialog(t, parent) {}

// The window base delivers WM_DESTROY here while this class's procedure still runs.
CCountedDialog::~CCountedDialog() { Destroy(); }

ui::LRESULT CCountedDialog::WindowProc(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  if (msg == ui::WM_INITDIALOG) {
    // Counted before the dialog's own initialisation, so its whole life is covered.
    if (!counted_) {
      counted_ = true;
      ++openDialogs;
    }
    return ui::Dialog::WindowProc(msg, wp, lp);
  }
  if (msg == ui::WM_DESTROY) {
    const ui::LRESULT r = ui::Dialog::WindowProc(msg, wp, lp);
    if (counted_) {
      counted_ = false;
      Lower();
    }
    return r;
  }
  return ui::Dialog::WindowProc(msg, wp, lp);
}

int GetOpenDialogCount() { return openDialogs; }

}  // namespace mgr
