#include "viewer_logo.h"

#include "ui/painter.h"
#include "win/module_path.h"

namespace viewer::app {

CViewerLogo::CViewerLogo(ui::Window* parent, int id) : ui::Window(parent, id) {}

void CViewerLogo::LoadLogo() {
  if (loaded_) return;
  loaded_ = true;
  // From the program's folder, whatever the current folder happens to be.
  dib_.Load(win::programFolder() + "/logo.bmp");
  if (!dib_.IsLoaded()) builtIn_ = ui::Bitmap::FromResource(228);
  MoveWindow(22, 9, dib_.IsLoaded() ? dib_.Width() : 190, 36);
  ShowWindow(true);
}

void CViewerLogo::OnPaint(ui::Painter& p) {
  if (dib_.IsLoaded()) dib_.Draw(p, 0, 0, dib_.Width(), 36);
  else if (!builtIn_.IsNull()) p.DrawBitmap(builtIn_, 0, 0);
}

}  // namespace viewer::app
