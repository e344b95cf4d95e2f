#include "viewer/core/event_bar_paint.h"

namespace viewer {

EventBarPaint paintEventBar(const EventBar& bar, int width, int height, Rgb thumbColour) {
  EventBarPaint p;
  if (bar.spans().empty()) return p;  // nothing but the background
  const int mid = height / 2;
  p.lines.push_back({3, mid, width - 3, mid, kBarTrack});
  p.lines.push_back({3, mid + 1, width - 3, mid + 1, kBarTrack});
  for (const EventSpan& s : bar.spans().spans()) {
    if (!(s.flags & (kSpanMotion | kSpanDigitalInput))) continue;
    const Rgb colour = (s.flags & kSpanMotion) ? kMotionColour : kInputColour;
    const int from = bar.xOf(s.start, width);
    const int to = s.hasEnd ? bar.xOf(s.end, width) - 1 : from;
    for (int x = from; x <= (to > from ? to : from); ++x) p.lines.push_back({x, mid + 2, x, mid + 7, colour});
  }
  const int x = bar.xOf(bar.position(), width);
  p.hasThumb = true;
  p.thumb[0][0] = x - 4;
  p.thumb[0][1] = mid - 7;
  p.thumb[1][0] = x + 4;
  p.thumb[1][1] = mid - 7;
  p.thumb[2][0] = x;
  p.thumb[2][1] = mid;
  p.thumbColour = thumbColour;
  return p;
}

}  // namespace viewer
