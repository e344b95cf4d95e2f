#pragma once
// A picture static with hover, pressed and checked pictures; a release over an unchecked one
// reports WM_CTRL_CLICKED to the main window.
#include "manager/ui/picture_window.h"

namespace mgr {

class CImageStatic : public PictureWindow {
 public:
  CImageStatic(ui::Window* parent, int id) : PictureWindow(parent, id) {}

  // Resource numbers; a negative one loads the normal picture in its place. Shows the normal
  // picture; true only when every load succeeded.
  bool LoadImages(int normal, int hover, int pressed, int spare, int checked);
  void SetImages(ui::Bitmap normal, ui::Bitmap hover, ui::Bitmap pressed, ui::Bitmap spare, ui::Bitmap checked);
  // Shows the checked picture for a non-zero state, the normal one for 0; the previous state.
  int SetImageState(int state);
  int ImageState() const { return state_; }
  void SetHoverPictures(bool on) { hoverPictures_ = on; }
  void SetFrozen(bool frozen) { frozen_ = frozen; }
  const ui::Bitmap& SparePicture() const { return spare_; }

 protected:
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonDblClk(ui::WPARAM keys, ui::Point p) override { OnLButtonUp(keys, p); }
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnMouseLeave() override { leavePending_ = false; }
  void OnContextMenu(ui::Window* w, ui::Point screen) override;

 private:
  ui::Bitmap normal_, checked_, hover_, pressed_, spare_;
  bool frozen_ = false;
  bool hoverPictures_ = true;
  int state_ = 0;
  bool leavePending_ = false;
};

}  // namespace mgr
