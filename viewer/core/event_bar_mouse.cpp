#include "viewer/core/event_bar_mouse.h"

namespace viewer {

Rgb EventBarMouse::thumbColour() const {
  if (dragging_) return onThumb_ ? kThumbHoverColour : kThumbPressedColour;
  if (onThumb_) return releasedOn_ ? kThumbPressedColour : kThumbHoverColour;
  return kThumbColour;
}

// Recomputes whether the mouse is on the thumb; true when the thumb's look changed.
bool EventBarMouse::setLook(int x, int y) {
  const Rgb before = thumbColour();
  onThumb_ = bar_.onThumb(x, y, width_, height_);
  if (!onThumb_) releasedOn_ = false;
  return !(before == thumbColour());
}

BarMouseResult EventBarMouse::press(int x, int y) {
  BarMouseResult r;
  if (bar_.position() >= 0 && bar_.onThumb(x, y, width_, height_)) {
    dragging_ = true;
    releasedOn_ = false;
    r.capture = true;
    setLook(x, y);
    r.repaint = true;
    return r;
  }
  const auto before = bar_.position();
  r.sendJump = bar_.clickJump(x, width_);
  r.repaint = setLook(x, y) || before != bar_.position() || r.sendJump;
  return r;
}

BarMouseResult EventBarMouse::doubleClick(int x, int y) {
  BarMouseResult r;
  if (dragging_ || bar_.onThumb(x, y, width_, height_)) return r;
  const auto before = bar_.position();
  bar_.clickJump(x, width_);
  r.repaint = before != bar_.position();
  return r;
}

BarMouseResult EventBarMouse::move(int x, int y) {
  BarMouseResult r;
  const bool moved = dragging_ && bar_.dragTo(x, width_);
  r.repaint = setLook(x, y) || moved;
  return r;
}

BarMouseResult EventBarMouse::release(int x, int y) {
  BarMouseResult r;
  if (!dragging_) return r;
  dragging_ = false;
  r.release = true;
  r.sendJump = !bar_.spans().empty();
  onThumb_ = bar_.onThumb(x, y, width_, height_);
  releasedOn_ = onThumb_;
  r.repaint = true;
  return r;
}

}  // namespace viewer
