#include "screen_zoom.h"

#include <algorithm>

namespace viewer {

double zoomFactorOf(int command) {
  switch (command) {
    case kZoom150: return 1.5;
    case kZoom200: return 2;
    case kZoom300: return 3;
    case kZoom400: return 4;
    default: return 1;
  }
}

void ScreenZoom::Apply(int command, int windowWidth, int windowHeight) {
  command_ = zoomFactorOf(command) == 1 ? kZoom100 : command;
  factor_ = zoomFactorOf(command_);
  windowWidth_ = windowWidth, windowHeight_ = windowHeight;
  zoomedWidth_ = int(factor_ * windowWidth);
  zoomedHeight_ = int(factor_ * windowHeight);
  left_ = (windowWidth - zoomedWidth_) / 2;
  top_ = (windowHeight - zoomedHeight_) / 2;
}

bool ScreenZoom::PanTo(int x, int y) {
  const int oldLeft = left_, oldTop = top_;
  left_ = std::clamp(left_ + x - lastX_, windowWidth_ - zoomedWidth_, 0);
  top_ = std::clamp(top_ + y - lastY_, windowHeight_ - zoomedHeight_, 0);
  lastX_ = x, lastY_ = y;
  return left_ != oldLeft || top_ != oldTop;
}

}  // namespace viewer
