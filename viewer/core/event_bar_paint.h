#pragma once
// What an event bar draws, as plain shapes the window paints: the background, the track, one
// short vertical line per bar position inside each span, and the thumb triangle.
#include <cstdint>
#include <vector>

#include "viewer/core/event_bar.h"

namespace viewer {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBarBackground{226, 229, 232};
inline constexpr Rgb kBarTrack{148, 148, 148};
inline constexpr Rgb kMotionColour{255, 0, 0};
inline constexpr Rgb kInputColour{0, 0, 255};
inline constexpr Rgb kThumbColour{0, 0, 0};
inline constexpr Rgb kThumbHoverColour{61, 134, 161};    // the mouse is on it
inline constexpr Rgb kThumbPressedColour{65, 188, 233};  // dragged off it, or released on it

struct PaintLine {
  int x0, y0, x1, y1;
  Rgb colour;
  bool operator==(const PaintLine&) const = default;
};

struct EventBarPaint {
  Rgb background = kBarBackground;
  std::vector<PaintLine> lines;  // track first, then the spans
  bool hasThumb = false;
  int thumb[3][2] = {};  // filled triangle
  Rgb thumbColour = kThumbColour;
};

EventBarPaint paintEventBar(const EventBar& bar, int width, int height, Rgb thumbColour = kThumbColour);

}  // namespace viewer
