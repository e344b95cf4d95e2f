#pragma once
// The device screen-mode request packed into two words by the host: mode in byte 0 of the mode
// word (1..6); for mode 6 the two channels of bytes 1 and 2 (1..4) and the option word's
// bytes 0 (1..4) and 1 (1..3).
#include <optional>

namespace zpt {

struct ScreenModeRequest {
  long mode = 0, a = 0, b = 0, c = 0, d = 0;
};

// Empty when any part is out of range.
std::optional<ScreenModeRequest> unpackScreenMode(long modeWord, long optionWord);

}  // namespace zpt
