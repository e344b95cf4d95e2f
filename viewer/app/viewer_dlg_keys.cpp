// The main window's pre-translation of keys and button releases: Enter and Esc swallowed, F2 a
// snapshot, and the hidden window-drag mode (twelve Backspaces in a row).
#include "qmx_viewer_dlg.h"
#include "ui/cursors.h"
#include "ui/keys.h"
#include "ui/window_move.h"

namespace viewer::app {

namespace {
bool insideMoveArea(ui::Point p, int top) { return p.x >= 81 && p.x <= 973 && p.y >= top && p.y <= 733; }
}  // namespace

bool CQMXViewerDlg::FilterKey(ui::UINT msg, unsigned vk, ui::Window* target) {
  if (msg != ui::WM_KEYDOWN) return false;
  if (target && target->window() != this) return false;  // another top-level window (a dialog)
  bool swallow = false;
  switch (vk) {
    case ui::VK_RETURN:
    case ui::VK_ESCAPE: swallow = true; break;
    case ui::VK_F1 + 1:
      Snapshot();
      swallow = true;
      break;
    case ui::VK_BACK: ++keyCounter_; break;
    case ui::VK_SPACE:
    case ui::VK_LEFT:
    case ui::VK_RIGHT: break;
    default:
      keyCounter_ = 0;
      windowDragMode_ = false;
      break;
  }
  if (keyCounter_ == 12) windowDragMode_ = true;
  else if (keyCounter_ > 12) keyCounter_ = 0, windowDragMode_ = false;
  return swallow;
}

void CQMXViewerDlg::FilterRelease() {
  keyCounter_ = 0;
  windowDragMode_ = false;
}

void CQMXViewerDlg::OnMouseMove(ui::WPARAM, ui::Point p) {
  if (!windowDragMode_) return;
  if (!insideMoveArea(p, 35)) ui::SetWindowCursor(this, ui::Bitmap::FromResource(225), 16, 16);
  else ui::SetWindowCursor(this, ui::Cursor::Arrow);
}

void CQMXViewerDlg::OnLButtonDown(ui::WPARAM, ui::Point p) {
  if (!windowDragMode_ || insideMoveArea(p, 38)) return;
  ui::SetWindowCursor(this, ui::Bitmap::FromResource(225), 16, 16);
  ui::BeginCaptionMove(this, ClientToScreen(p));
}

}  // namespace viewer::app
