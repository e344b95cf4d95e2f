#pragma once
// A picture button of the player panels: normal, hover, down and disabled pictures, a held-down
// state, and its release posted to the parent (WM_BITMAP_BUTTON_CLICKED, wParam its id).
#include "ui/bitmap.h"
#include "ui/window.h"

namespace viewer::app {

class CBitmapStateButton : public ui::Window {
 public:
  CBitmapStateButton(ui::Window* parent, int id);
  // Resource numbers; a negative one loads the normal picture again. 1 when all loaded. The
  // button takes the normal picture's size; no picture is shown yet.
  int LoadBitmaps(int normal, int hover, int down, int disabled);
  void ShowNormal();
  void Enable(bool enable);
  // The held-down state: the down picture for 1, the normal one for 0; the previous state.
  int SetState(int held);
  int GetState() const { return held_; }
  bool enabledFlag() const { return enabled_; }
  // The picture shown: 0 none, 1 normal, 2 hover, 3 down, 4 disabled.
  int shownPicture() const { return shown_; }
  // As a click would (the driver and keys press buttons this way).
  void Click();

 protected:
  void OnPaint(ui::Painter& p) override;
  void OnLButtonDown(ui::WPARAM, ui::Point) override;
  void OnLButtonUp(ui::WPARAM, ui::Point) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point) override;
  void OnMouseLeave() override;

 private:
  void showPicture(int which);

  ui::Bitmap pictures_[5];
  int held_ = 0;
  bool enabled_ = true;
  bool tracking_ = false;
  int shown_ = 0;
};

}  // namespace viewer::app
