#include "viewerctrl/caption_model.h"

#include <cstdio>

namespace zpt {

CaptionView composeCaption(const CaptionInputs& in) {
  CaptionView v;
  const int bits = in.captionData;
  char piece[64];
  if ((bits & kCaptionViewNumber) && in.viewNum != 0) {
    std::snprintf(piece, sizeof piece, "#%2d  ", in.viewNum);
    v.text += piece;
  }
  if (bits & kCaptionFps) {
    std::snprintf(piece, sizeof piece, "/%d", in.fps);
    v.text += piece;
  }
  if (bits & kCaptionCameraName) v.text += "/" + in.cameraName;
  if (bits & kCaptionSize) {
    std::snprintf(piece, sizeof piece, "/%dx%d", in.width, in.height);
    v.text += piece;
  }
  const bool four = isFourChannelModel(in.cameraModel);
  if ((bits & kCaptionStatus) && (bits & kCaptionStatusLetters)) {
    v.text += "/";
    bool motion = in.motion[0] != 0;
    if (four) motion = motion || in.motion[1] || in.motion[2] || in.motion[3];
    if (motion) v.text += "M";
    if (in.input) v.text += "S";
  } else if (bits & kCaptionStatus) {
    v.lamps = true;
    v.lampChannels = four ? 4 : 1;
    for (int c = 0; c < v.lampChannels; ++c) {
      v.motionLamp[c] = in.motion[c] != 0;
      v.signalLamp[c] = in.signal[c] != 0;
    }
    v.inputLamp = in.input != 0;
  }
  return v;
}

int captionBarHeight(int width) {
  if (width <= 0) return 0;
  return width / (width / 35 + 10);
}

LampBlock lampBlock(int barWidth, int barHeight, bool fourColumns) {
  LampBlock b;
  const int s = barHeight / 2;
  const int columns = fourColumns ? 4 : 1;
  b.left = barWidth - (fourColumns ? 5 * (s + 1) : 2 * s + 2);
  int x = b.left + 1;  // after the block's left line
  for (int c = 0; c < columns; ++c) {
    b.motion.push_back({x, 0, x + s, s});
    b.signal.push_back({x, s + 1, x + s, barHeight});
    x += s + 1;
  }
  b.input = {x, 0, x + s, barHeight};
  return b;
}

}  // namespace zpt
