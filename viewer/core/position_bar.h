#pragma once
// The position bar (the main window's play-speed bar) without its window: range, position and
// tick step, the geometry x(v) = v (w - 8) / (maximum - minimum) + 3, and the mouse rules. The
// bar asks its parent with WM_POSITION_BAR (wParam 0: a position was set or it paints; 5: the
// pointer entered) and goes by the reply.
#include <cstdint>
#include <functional>
#include <vector>

#include "box.h"

namespace viewer {

inline constexpr unsigned kWmPositionBar = 0x0400 + 3600;
inline constexpr std::uint32_t kPositionBarTrack = 0x7B7C65, kPositionBarFace = 0xD8D7D4;
inline constexpr std::uint32_t kThumbIdle = 0x000000, kThumbHover = 0xA1863D, kThumbDragged = 0xE9BC41;

class PositionBar {
 public:
  // The parent's reply to WM_POSITION_BAR with this wParam.
  using Ask = std::function<long(int wParam)>;

  void SetAsk(Ask ask) { ask_ = std::move(ask); }
  // Ignored when either end is negative; the position becomes 0.
  bool SetRange(int minimum, int maximum);
  // Only inside the range, ends included.
  bool SetPos(int position);
  int GetPos() const { return position_; }
  void SetTickStep(int step) { step_ = step > 0 ? step : 1; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  int tickStep() const { return step_; }
  std::uint32_t thumbColour() const { return thumbColour_; }
  bool dragging() const { return dragging_; }

  // Geometry for a client area w x h. A bar whose minimum equals its maximum has no thumb.
  bool hasThumb() const { return maximum_ > minimum_ && position_ >= minimum_; }
  int xOf(int value, int width) const;
  Box thumbBox(int width, int height) const;
  std::vector<int> tickXs(int width) const;

  // What the window does after an event.
  struct Effect {
    bool repaintUpper = false;  // the client area from the top to h / 2
    bool capture = false, release = false, trackLeave = false;
  };
  Effect LeftDown(int x, int y, int width, int height);
  Effect LeftUp(int x, int y, int width, int height);
  Effect DoubleClick(int x, int width);
  Effect MouseMove(int x, int y, int width, int height);
  void MouseLeave() { tracking_ = false; }
  // Whether to draw the thumb and ticks when painting (the parent does not reply 1).
  bool PaintsThumb();

 private:
  long ask(int wParam) { return ask_ ? ask_(wParam) : 0; }
  // One tick step from the thumb towards x; whether the position moved.
  bool step(int x, int width);

  Ask ask_;
  int minimum_ = 0, maximum_ = 0, position_ = -1, step_ = 1;
  std::uint32_t thumbColour_ = kThumbIdle;
  bool dragging_ = false, tracking_ = false, hovering_ = false;
};

}  // namespace viewer
