#include "viewerctrl/screen_mode.h"

namespace zpt {

namespace {
long byteOf(long word, int n) { return (static_cast<unsigned long>(word) >> (8 * n)) & 0xFF; }
bool within(long v, long lo, long hi) { return v >= lo && v <= hi; }
}  // namespace

std::optional<ScreenModeRequest> unpackScreenMode(long modeWord, long optionWord) {
  ScreenModeRequest r;
  r.mode = byteOf(modeWord, 0);
  r.a = byteOf(modeWord, 1);
  r.b = byteOf(modeWord, 2);
  r.c = byteOf(optionWord, 0);
  r.d = byteOf(optionWord, 1);
  if (!within(r.mode, 1, 6)) return std::nullopt;
  if (r.mode == 6 && !(within(r.a, 1, 4) && within(r.b, 1, 4) && within(r.c, 1, 4) && within(r.d, 1, 3)))
    return std::nullopt;
  return r;
}

}  // namespace zpt
