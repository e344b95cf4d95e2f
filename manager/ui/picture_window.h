#pragma once
// A window that shows one picture at its top-left corner over the button face (a picture static,
// a bitmap button's face). The skinned buttons pick which of their pictures it shows.
#include "ui/bitmap.h"
#include "ui/window.h"

namespace mgr {

class PictureWindow : public ui::Window {
 public:
  PictureWindow(ui::Window* parent, int id) : ui::Window(parent, id) {}

  // Shows the picture (repainted at once when visible).
  void ShowPicture(const ui::Bitmap& picture);
  const ui::Bitmap& ShownPicture() const { return shown_; }

 protected:
  void OnEraseBackground(ui::Painter& p) override;
  void OnPaint(ui::Painter& p) override;

 private:
  ui::Bitmap shown_;
};

// A bitmap resource of the program by number; null when it carries none.
ui::Bitmap LoadBitmapResource(int id);

}  // namespace mgr
