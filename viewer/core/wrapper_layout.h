#pragma once
// The playback screens' arrangement in the main window: the four cells of the 2 x 2 view, the
// whole area of the single view, and the selection frame's lines.
#include <array>

#include "box.h"

namespace viewer {

inline constexpr int kScreenIdFirst = 32774;  // screens 32774..32777
inline constexpr int kAllScreens = 4;         // the selected index for "all screens"
inline constexpr Box kScreenArea{71, 76, 713, 594};

Box cellOf(int index);  // 0..3

// The four 1-pixel lines framing cell i: left, top, right, bottom.
std::array<Box, 4> selectionLinesOf(int index);

}  // namespace viewer
