#pragma once
// A screen's zoom: the command (32772..32776 for 100, 150, 200, 300 and 400 %), the picture's
// destination in the video area, and panning by the mouse. The zoomed picture keeps its
// magnification, starts centred and can be moved over its whole extent, never leaving a gap.
#include "box.h"

namespace viewer {

inline constexpr int kZoom100 = 32772, kZoom150 = 32773, kZoom200 = 32774, kZoom300 = 32775, kZoom400 = 32776;

double zoomFactorOf(int command);  // 1 for anything but the five commands

class ScreenZoom {
 public:
  // A new window size or command: the picture goes back to the centre.
  void Apply(int command, int windowWidth, int windowHeight);
  int command() const { return command_; }
  bool zoomed() const { return command_ != kZoom100; }
  double factor() const { return factor_; }
  // Where the picture goes: left and top (0 or below), the zoomed width and height.
  Box destination() const { return Box::xywh(left_, top_, zoomedWidth_, zoomedHeight_); }

  void StartPan(int x, int y) { lastX_ = x, lastY_ = y; }
  // Moves by the mouse's travel since the last point; whether the picture moved.
  bool PanTo(int x, int y);

 private:
  int command_ = kZoom100;
  double factor_ = 1;
  int windowWidth_ = 0, windowHeight_ = 0;
  int zoomedWidth_ = 0, zoomedHeight_ = 0;
  int left_ = 0, top_ = 0;
  int lastX_ = 0, lastY_ = 0;
};

}  // namespace viewer
