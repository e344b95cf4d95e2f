#pragma once
// A picture button made of a static: normal, pressed and "second" pictures. Pressing shows the
// pressed picture; the release reports WM_CTRL_CLICKED with the control to the main window; which
// picture shows after that is up to the kind (switch, audio, mute buttons).
#include "manager/ui/picture_window.h"

namespace mgr {

class CImageButton : public PictureWindow {
 public:
  CImageButton(ui::Window* parent, int id) : PictureWindow(parent, id) {}

  // The three pictures by resource number; shows the normal one. True only when all loaded.
  bool LoadBitmaps(int normal, int pressed, int second);
  void SetBitmaps(ui::Bitmap normal, ui::Bitmap pressed, ui::Bitmap second);
  void ShowNormal() { ShowPicture(normal_); }
  void ShowPressed() { ShowPicture(pressed_); }
  void ShowSecond() { ShowPicture(second_); }
  bool ShowsSecond() const { return !second_.IsNull() && ShownPicture().image() == second_.image(); }
  bool ShowsNormal() const { return !normal_.IsNull() && ShownPicture().image() == normal_.image(); }
  bool ShowsPressed() const { return !pressed_.IsNull() && ShownPicture().image() == pressed_.image(); }

 protected:
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonDblClk(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnMouseLeave() override;
  void NotifyClicked();

 private:
  ui::Bitmap normal_, pressed_, second_;
  bool leavePending_ = false;
};

}  // namespace mgr
