#include "bitmap_state_button.h"

#include "ui/messaging.h"
#include "ui/painter.h"
#include "viewer_messages.h"

namespace viewer::app {

namespace {
constexpr int kNormal = 1, kHover = 2, kDown = 3, kDisabled = 4;
}

CBitmapStateButton::CBitmapStateButton(ui::Window* parent, int id) : ui::Window(parent, id) {}

int CBitmapStateButton::LoadBitmaps(int normal, int hover, int down, int disabled) {
  const int ids[5] = {0, normal, hover < 0 ? normal : hover, down < 0 ? normal : down,
                      disabled < 0 ? normal : disabled};
  bool all = true;
  for (int i = 1; i < 5; ++i) {
    pictures_[i] = ui::Bitmap::FromResource(ids[i]);
    all = all && !pictures_[i].IsNull();
  }
  if (!pictures_[kNormal].IsNull())
    MoveWindow(WindowRect().left, WindowRect().top, pictures_[kNormal].Width(), pictures_[kNormal].Height());
  return all ? 1 : 0;
}

void CBitmapStateButton::showPicture(int which) {
  if (shown_ == which) return;
  shown_ = which;
  Invalidate();
}

void CBitmapStateButton::ShowNormal() {
  if (held_) return;
  if (enabled_) showPicture(kNormal);
}

void CBitmapStateButton::Enable(bool enable) {
  enabled_ = enable;
  showPicture(enable ? (held_ ? kDown : kNormal) : kDisabled);
  EnableWindow(enable);
}

int CBitmapStateButton::SetState(int held) {
  const int before = held_;
  held_ = held ? 1 : 0;
  showPicture(held_ ? kDown : kNormal);
  return before;
}

void CBitmapStateButton::Click() {
  if (!enabled_) return;
  OnLButtonDown(ui::MK_LBUTTON, {1, 1});
  OnLButtonUp(0, {1, 1});
}

void CBitmapStateButton::OnPaint(ui::Painter& p) {
  if (shown_ > 0 && !pictures_[shown_].IsNull()) p.DrawBitmap(pictures_[shown_], 0, 0);
}

void CBitmapStateButton::OnLButtonDown(ui::WPARAM, ui::Point) {
  if (enabled_) showPicture(kDown);
}

void CBitmapStateButton::OnLButtonUp(ui::WPARAM, ui::Point) {
  held_ = 0;
  if (enabled_) showPicture(kHover);
  if (ui::Window* parent = ParentWindow())
    (void)ui::PostMessage(parent->hwnd(), WM_BITMAP_BUTTON_CLICKED, ui::WPARAM(id()),
                          ui::LPARAM(hwnd()));  // a window that is gone hears nothing
}

void CBitmapStateButton::OnMouseMove(ui::WPARAM keys, ui::Point) {
  if (!tracking_) {
    tracking_ = true;
    TrackMouseLeave();
  }
  if (held_) return;
  showPicture((keys & (ui::MK_LBUTTON | ui::MK_RBUTTON | ui::MK_MBUTTON)) == ui::MK_LBUTTON ? kDown : kHover);
}

void CBitmapStateButton::OnMouseLeave() {
  tracking_ = false;
  if (id() == IDC_PLAY) {
    if (ui::Window* parent = ParentWindow())
      (void)ui::PostMessage(parent->hwnd(), WM_BITMAP_BUTTON_LEAVE, ui::WPARAM(id()),
                            ui::LPARAM(hwnd()));  // a window that is gone hears nothing
    return;
  }
  if (held_) showPicture(kDown);
  else if (enabled_) showPicture(kNormal);
}

}  // namespace viewer::app
