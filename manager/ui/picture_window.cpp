#include "manager/ui/picture_window.h"

#include "ui/painter.h"
#include "ui/system_look.h"

namespace mgr {

void PictureWindow::ShowPicture(const ui::Bitmap& picture) {
  shown_ = picture;
  if (isVisible()) UpdateNow();
}

void PictureWindow::OnEraseBackground(ui::Painter& p) { p.FillRect(ClientRect(), ui::GetSysColor(ui::COLOR_BTNFACE)); }

void PictureWindow::OnPaint(ui::Painter& p) {
  if (!shown_.IsNull()) p.DrawBitmap(shown_, 0, 0);
}

ui::Bitmap LoadBitmapResource(int id) { return id > 0 ? ui::Bitmap::FromResource(id) : ui::Bitmap(); }

}  // namespace mgr
