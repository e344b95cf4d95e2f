#pragma once
// A rectangle of the viewer's headless geometry, with the Windows meaning: right and bottom are
// exclusive. The windows convert it to the window layer's rectangle at the edge.
namespace viewer {

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;

  static Box xywh(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  Box inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  friend bool operator==(const Box&, const Box&) = default;
};

}  // namespace viewer
