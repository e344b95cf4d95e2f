#pragma once
// The event bar's mouse rules without a window: a press on the thumb captures the mouse and
// drags it (snapping to events), a press beside it jumps to the next event that way, a
// double-click jumps once more without telling the parent, and the thumb's colour follows the
// mouse. Each call says what the window has to do.
#include "viewer/core/event_bar.h"
#include "viewer/core/event_bar_paint.h"

namespace viewer {

struct BarMouseResult {
  bool repaint = false;   // the upper half of the bar (the thumb's look or place changed)
  bool sendJump = false;  // kWmEventBarJump with bar.fraction() to the parent
  bool capture = false;   // take the mouse
  bool release = false;   // give it back
};

class EventBarMouse {
 public:
  EventBarMouse(EventBar& bar, int width, int height) : bar_(bar), width_(width), height_(height) {}
  void resize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  BarMouseResult press(int x, int y);
  BarMouseResult doubleClick(int x, int y);
  BarMouseResult move(int x, int y);
  BarMouseResult release(int x, int y);

  bool dragging() const { return dragging_; }
  Rgb thumbColour() const;

 private:
  bool setLook(int x, int y);

  EventBar& bar_;
  int width_;
  int height_;
  bool dragging_ = false;
  bool onThumb_ = false;
  bool releasedOn_ = false;  // released on the thumb: pressed colour until the mouse leaves
};

}  // namespace viewer
