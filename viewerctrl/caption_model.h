#pragma once
// What the caption bar shows, decided without a display: its text from the option bits, the
// status lamps or letters, the bar's height and where the lamp block sits.
#include <cstdint>
#include <string>
#include <vector>

namespace zpt {

// CaptionData option bits.
inline constexpr int kCaptionCameraName = 0x01;
inline constexpr int kCaptionSize = 0x08;
inline constexpr int kCaptionStatus = 0x10;
inline constexpr int kCaptionFps = 0x20;
inline constexpr int kCaptionViewNumber = 0x40;
inline constexpr int kCaptionStatusLetters = 0x100;

struct CaptionInputs {
  int captionData = 0;
  int viewNum = 0;
  int fps = 0;
  std::string cameraName;
  int width = 0, height = 0;
  std::string cameraModel;
  std::int32_t motion[4] = {};
  std::int32_t signal[4] = {};
  std::int32_t input = 0;
};

struct CaptionView {
  std::string text;
  bool lamps = false;
  // Lamps 2 to 4 only for a four-channel device; the others stay as they are.
  int lampChannels = 1;
  bool motionLamp[4] = {};
  bool signalLamp[4] = {};
  bool inputLamp = false;
};

CaptionView composeCaption(const CaptionInputs& in);

// W / (W / 35 + 10) for the control's client width W; also the font height for the bar's width.
int captionBarHeight(int width);

inline bool isFourChannelModel(const std::string& model) { return model.rfind("K79M", 0) == 0; }

struct LampRect {
  int left, top, right, bottom;  // right and bottom exclusive
};
struct LampBlock {
  int left = 0;                  // the block's left edge
  std::vector<LampRect> motion;  // one per column
  std::vector<LampRect> signal;
  LampRect input{};
};
// The block at the right end of a bar of the given size, with four columns for a "K79M" model
// code, else one.
LampBlock lampBlock(int barWidth, int barHeight, bool fourColumns);

}  // namespace zpt
