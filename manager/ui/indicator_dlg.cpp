#include "manager/ui/indicator_dlg.h"

#include <QRegion>

#include "manager/ui/dialog_pictures.h"
#include "manager/ui/picture_window.h"
#include "ui/painter.h"

namespace mgr {

ui::DialogTemplate CIndicatorDlg::Template() {
  ui::DialogTemplate t{"", 32, 32, {}};
  t.child = true;
  return t;
}

CIndicatorDlg::CIndicatorDlg(ui::Window* cell) : ui::Dialog(Template(), cell) {
  setMask(QRegion(0, 0, 32, 32, QRegion::Ellipse));  // the lamp is round
  CreateModeless();
  ShowWindow(false);
}

CIndicatorDlg::~CIndicatorDlg() { Destroy(); }

void CIndicatorDlg::Show() {
  (void)KillTimer(0);  // on our own window, or one already going
  ShowWindow(true);
  raise();
}

void CIndicatorDlg::HideLater(std::uint32_t ms) { (void)SetTimer(0, ms); }  // on our own window, or one already going

void CIndicatorDlg::OnEraseBackground(ui::Painter& p) {
  static const ui::Bitmap lamp = LoadBitmapResource(pictures::kIndicator);
  p.FillRect(ClientRect(), 0);
  if (!lamp.IsNull()) p.DrawBitmap(lamp, 0, 0);
}

void CIndicatorDlg::OnTimer(std::uint32_t id) {
  if (id != 0) return;
  if (isVisible()) ShowWindow(false);
  (void)KillTimer(0);  // on our own window, or one already going
}

}  // namespace mgr
