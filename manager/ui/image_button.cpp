#include "manager/ui/image_button.h"

#include "manager/ui/ctrl_messages.h"

namespace mgr {

bool CImageButton::LoadBitmaps(int normal, int pressed, int second) {
  SetBitmaps(LoadBitmapResource(normal), LoadBitmapResource(pressed), LoadBitmapResource(second));
  return !normal_.IsNull() && !pressed_.IsNull() && !second_.IsNull();
}

void CImageButton::SetBitmaps(ui::Bitmap normal, ui::Bitmap pressed, ui::Bitmap second) {
  normal_ = std::move(normal);
  pressed_ = std::move(pressed);
  second_ = std::move(second);
  ShowNormal();
}

void CImageButton::NotifyClicked() {
  NotifyMainWindow(WM_CTRL_CLICKED, static_cast<ui::WPARAM>(id()), ControlParam(this));
}

void CImageButton::OnLButtonDown(ui::WPARAM, ui::Point) { ShowPressed(); }
void CImageButton::OnLButtonDblClk(ui::WPARAM, ui::Point) { ShowPressed(); }
void CImageButton::OnLButtonUp(ui::WPARAM, ui::Point) { NotifyClicked(); }

void CImageButton::OnMouseMove(ui::WPARAM, ui::Point) {
  if (leavePending_) return;
  leavePending_ = true;
  TrackMouseLeave();
}

void CImageButton::OnMouseLeave() { leavePending_ = false; }

}  // namespace mgr
