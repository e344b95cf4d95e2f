#include "position_bar.h"

namespace viewer {

bool PositionBar::SetRange(int minimum, int maximum) {
  if (minimum < 0 || maximum < 0) return false;
  minimum_ = minimum, maximum_ = maximum;
  position_ = 0;
  return true;
}

bool PositionBar::SetPos(int position) {
  if (position < minimum_ || position > maximum_) return false;
  position_ = position;
  return true;
}

int PositionBar::xOf(int value, int width) const {
  if (maximum_ <= minimum_) return 3;
  return int(double(value) * double(width - 8) / double(maximum_ - minimum_)) + 3;
}

Box PositionBar::thumbBox(int width, int height) const {
  const int x = xOf(position_, width);
  return {x - 4, height / 2 - 7, x + 4, height / 2};
}

std::vector<int> PositionBar::tickXs(int width) const {
  std::vector<int> xs;
  if (maximum_ <= minimum_) return xs;
  for (int v = minimum_; v <= maximum_; v += step_) xs.push_back(xOf(v, width));
  return xs;
}

bool PositionBar::PaintsThumb() { return ask(0) != 1 && hasThumb(); }

bool PositionBar::step(int x, int width) {
  if (!hasThumb()) return false;
  const int thumb = xOf(position_, width);
  if (x < thumb) {
    for (int v = maximum_ - minimum_; v >= minimum_; v -= step_)
      if (xOf(v, width) < thumb) return position_ != v ? (position_ = v, true) : false;
  } else if (x > thumb) {
    for (int v = 0; v <= maximum_; v += step_)
      if (xOf(v, width) > thumb) return position_ != v ? (position_ = v, true) : false;
  }
  return false;
}

PositionBar::Effect PositionBar::LeftDown(int x, int y, int width, int height) {
  Effect e;
  if (hasThumb() && thumbBox(width, height).contains(x, y)) {
    dragging_ = true;
    thumbColour_ = kThumbHover;
    e.repaintUpper = e.capture = true;
    return e;
  }
  step(x, width);
  if (ask(0) == 0) e.repaintUpper = true;
  return e;
}

PositionBar::Effect PositionBar::DoubleClick(int x, int width) {
  Effect e;
  step(x, width);
  e.repaintUpper = true;
  return e;
}

PositionBar::Effect PositionBar::LeftUp(int x, int y, int width, int height) {
  Effect e;
  if (!dragging_) return e;
  dragging_ = false;
  thumbColour_ = thumbBox(width, height).contains(x, y) ? kThumbDragged : kThumbIdle;
  e.repaintUpper = e.release = true;
  ask(0);
  return e;
}

PositionBar::Effect PositionBar::MouseMove(int x, int y, int width, int height) {
  Effect e;
  if (!tracking_) {
    tracking_ = true;
    e.trackLeave = true;
    ask(5);
  }
  const std::uint32_t before = thumbColour_;
  if (hasThumb() && thumbBox(width, height).contains(x, y)) {
    thumbColour_ = kThumbHover;
    if (!hovering_) e.repaintUpper = true;
    hovering_ = true;
    return e;
  }
  hovering_ = false;
  if (dragging_ && hasThumb()) {
    thumbColour_ = kThumbDragged;
    const int old = position_;
    int next;
    if (x < 3) {
      next = minimum_;
    } else if (x > width - 3) {
      next = maximum_;
    } else {
      int j = minimum_;
      while (j <= maximum_ && xOf(j, width) <= x) ++j;
      if (j > maximum_) j = maximum_;
      if (position_ < step_) {
        const int a = j > minimum_ ? j - 1 : j;
        next = x * 2 > xOf(a, width) + xOf(j, width) ? j : a;
      } else {
        const int lo = (j > 0 ? (j - 1) / step_ : 0) * step_, hi = lo + step_;
        next = x * 2 > xOf(lo, width) + xOf(hi, width) ? hi : lo;
      }
      if (next > maximum_) next = maximum_;
    }
    position_ = next;
    if (ask(0) != 0) return e;
    if (position_ != old) e.repaintUpper = true;
    return e;
  }
  thumbColour_ = kThumbIdle;
  if (before != thumbColour_) e.repaintUpper = true;
  return e;
}

}  // namespace viewer
