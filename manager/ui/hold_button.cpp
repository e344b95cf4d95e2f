#include "manager/ui/hold_button.h"

#include "manager/ui/ctrl_messages.h"

namespace mgr {

CHoldButton::CHoldButton(ui::Window* parent, int id, bool pointerTracking)
    : PictureWindow(parent, id), tracking_(pointerTracking), move_(kDefaultMoveValue) {}

// Destroyed here so that a press still held ends through this class's handlers.
CHoldButton::~CHoldButton() { Destroy(); }

void CHoldButton::SetPtzMove(int pan, int tilt, int zoom) { move_ = PackPtzMove(pan, tilt, zoom); }
void CHoldButton::SetPtzValue(int value) { move_ = PtzValue(value); }

bool CHoldButton::LoadBitmaps(int normal, int selected, int focused, int disabled) {
  SetBitmaps(LoadBitmapResource(normal), LoadBitmapResource(selected), LoadBitmapResource(focused),
             LoadBitmapResource(disabled));
  return !normal_.IsNull();
}

void CHoldButton::SetBitmaps(ui::Bitmap normal, ui::Bitmap selected, ui::Bitmap focused, ui::Bitmap disabled) {
  normal_ = std::move(normal);
  selected_ = std::move(selected);
  focused_ = std::move(focused);
  disabled_ = std::move(disabled);
  ShowState();
}

void CHoldButton::ShowState() {
  const ui::Bitmap* pick = &normal_;
  if (!isEnabled() && !disabled_.IsNull()) pick = &disabled_;
  else if (pressed_ && (inside_ || !tracking_) && !selected_.IsNull()) pick = &selected_;
  else if (hasFocus() && !focused_.IsNull()) pick = &focused_;
  ShowPicture(*pick);
}

void CHoldButton::Start() {
  holding_ = true;
  NotifyMainWindow(WM_CTRL_HOLD, static_cast<ui::WPARAM>(id()), static_cast<ui::LPARAM>(move_));
}

void CHoldButton::Stop() {
  holding_ = false;
  NotifyMainWindow(WM_CTRL_CLICKED, static_cast<ui::WPARAM>(id()), 0);
}

void CHoldButton::OnLButtonDown(ui::WPARAM, ui::Point) {
  // As a button does: pressed look, the focus and the mouse; then the start.
  pressed_ = true;
  inside_ = true;
  setFocus(Qt::MouseFocusReason);
  SetCapture();
  ShowState();
  Start();
}

void CHoldButton::Release(ui::Point p) {
  pressed_ = false;
  inside_ = false;
  ReleaseCapture();
  ShowState();
  const bool over = p.x >= 0 && p.y >= 0 && p.x <= width() && p.y <= height();
  if (movement_) {
    if (holding_) Stop();
  } else if (over) {
    Stop();
  }
}

void CHoldButton::OnLButtonUp(ui::WPARAM, ui::Point p) { Release(p); }

// The second click of a double click: a release as far as stopping goes. A movement button
// that is not moving has nothing to stop.
void CHoldButton::OnLButtonDblClk(ui::WPARAM, ui::Point p) {
  if (movement_ && !holding_) return;
  Release(p);
}

void CHoldButton::OnMouseMove(ui::WPARAM keys, ui::Point p) {
  if (!tracking_ || keys != ui::MK_LBUTTON || !pressed_) return;
  const bool inside = p.x > 0 && p.y > 0 && p.x < width() - 1 && p.y < height() - 1;
  if (inside && !inside_) {
    inside_ = true;
    ShowState();
    if (!holding_) Start();
  } else if (!inside && inside_) {
    // Leaving the face stops, keeping the mouse so that coming back starts again.
    inside_ = false;
    ShowState();
    if (holding_ || !movement_) Stop();
  }
}

// The press ends without a release reaching the button.
void CHoldButton::Abandon() {
  if (!pressed_ && !holding_) return;
  pressed_ = false;
  inside_ = false;
  ShowState();
  if (movement_ && holding_) Stop();
}

void CHoldButton::OnCaptureChanged(ui::Window*) { Abandon(); }
void CHoldButton::OnKillFocus() {
  if (pressed_) ReleaseCapture();
  Abandon();
}
void CHoldButton::OnEnable(bool enabled) {
  if (!enabled) Abandon();
  ShowState();
}
void CHoldButton::OnDestroy() { Abandon(); }

}  // namespace mgr
