#include "manager/ui/image_static.h"

#include "manager/ui/ctrl_messages.h"
#include "ui/messaging.h"

namespace mgr {

bool CImageStatic::LoadImages(int normal, int hover, int pressed, int spare, int checked) {
  bool ok = true;
  auto load = [&](int n) {
    ui::Bitmap b = LoadBitmapResource(n < 0 ? normal : n);
    ok = ok && !b.IsNull();
    return b;
  };
  ui::Bitmap n = load(normal), h = load(hover), p = load(pressed), s = load(spare), c = load(checked);
  SetImages(n, h, p, s, c);
  return ok;
}

void CImageStatic::SetImages(ui::Bitmap normal, ui::Bitmap hover, ui::Bitmap pressed, ui::Bitmap spare,
                             ui::Bitmap checked) {
  normal_ = std::move(normal);
  hover_ = std::move(hover);
  pressed_ = std::move(pressed);
  spare_ = std::move(spare);
  checked_ = std::move(checked);
  ShowPicture(normal_);
}

int CImageStatic::SetImageState(int state) {
  const int previous = state_;
  state_ = state;
  ShowPicture(state ? checked_ : normal_);
  return previous;
}

void CImageStatic::OnLButtonDown(ui::WPARAM, ui::Point) {
  SetCapture();
  if (hoverPictures_) ShowPicture(pressed_);
  frozen_ = false;
}

void CImageStatic::OnLButtonUp(ui::WPARAM, ui::Point) {
  ReleaseCapture();
  if (state_) return;
  if (hoverPictures_) ShowPicture(hover_);
  NotifyMainWindow(WM_CTRL_CLICKED, static_cast<ui::WPARAM>(id()), 0);
}

void CImageStatic::OnMouseMove(ui::WPARAM keys, ui::Point) {
  if (!frozen_) ShowPicture(keys == ui::MK_LBUTTON ? pressed_ : hover_);
  if (!leavePending_) {
    leavePending_ = true;
    TrackMouseLeave();
  }
}

void CImageStatic::OnContextMenu(ui::Window*, ui::Point screen) {
  if (ui::Window* parent = ParentWindow())
    ui::SendMessage(parent->hwnd(), ui::WM_CONTEXTMENU, parent->hwnd(), ui::PointToLParam(screen.x, screen.y));
}

}  // namespace mgr
