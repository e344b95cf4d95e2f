#include "manager/ui/logo_static.h"

#include "manager/ui/picture_window.h"
#include "ui/painter.h"
#include "win/module_path.h"

namespace mgr {

// From the program folder, not the current one: a program started elsewhere keeps its logo.
int CLogoStatic::LoadLogo() { return LoadLogo(win::programFolder()); }

int CLogoStatic::LoadLogo(const std::string& folder) {
  auto dib = std::make_unique<CDib>();
  if (!dib->Load(folder + "/Mgrlogo.bmp")) {
    dib_.reset();
    Invalidate();
    return 0;
  }
  dib_ = std::move(dib);
  Invalidate();
  return 1;
}

void CLogoStatic::OnEraseBackground(ui::Painter& p) {
  if (dib_) return;
  const ui::Bitmap logo = LoadBitmapResource(kBuiltInLogo);
  if (!logo.IsNull()) p.StretchBitmap(logo, {0, 0, logo.Width(), logo.Height()}, {0, 0, 232, kLogoHeight});
}

void CLogoStatic::OnPaint(ui::Painter& p) {
  if (dib_) dib_->Draw(p, 0, 0, dib_->Width(), kLogoHeight);
}

}  // namespace mgr
