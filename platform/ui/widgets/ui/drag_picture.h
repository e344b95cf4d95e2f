// A picture that follows the pointer while something is dragged (an image list's drag image):
// a small frameless window above every other, that takes no input and no focus.
#pragma once

#include <memory>

#include "ui/bitmap.h"
#include "ui/geometry.h"

class QWidget;

namespace ui {

class DragPicture {
 public:
  DragPicture();
  ~DragPicture();
  DragPicture(const DragPicture&) = delete;
  DragPicture& operator=(const DragPicture&) = delete;

  // Shows the picture with its hot spot (a point of the picture) at the screen point; pixels
  // of the transparent colour are left out. False for a null picture.
  bool Begin(const Bitmap& picture, Point hotSpot, Point screen, COLORREF transparent);
  // Follows the pointer (DragMove).
  void Move(Point screen);
  // Takes the picture away (DragLeave / EndDrag).
  void End();
  bool Active() const;
  // Where the picture is, in screen coordinates (empty while not shown).
  Rect ScreenRect() const;

 private:
  std::unique_ptr<QWidget> window_;
  Point hotSpot_{};
};

}  // namespace ui
