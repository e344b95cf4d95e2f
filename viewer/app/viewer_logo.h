#pragma once
// The logo in the main window's corner: "logo.bmp" from the program's folder, else the built-in
// picture 228 (190 x 36).
#include "manager/ui/dib.h"
#include "ui/bitmap.h"
#include "ui/window.h"

namespace viewer::app {

class CViewerLogo : public ui::Window {
 public:
  CViewerLogo(ui::Window* parent, int id);
  // Loads once: the file, then places the window at (22, 9), the picture's width (190 without
  // it) and 36 high, and shows it.
  void LoadLogo();
  bool fromFile() const { return dib_.IsLoaded(); }

 protected:
  void OnCreate() override { LoadLogo(); }
  void OnPaint(ui::Painter& p) override;

 private:
  mgr::CDib dib_;
  ui::Bitmap builtIn_;
  bool loaded_ = false;
};

}  // namespace viewer::app
