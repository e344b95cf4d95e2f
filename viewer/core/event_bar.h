#pragma once
// The event bar of one screen without its window: the spans of the recording loaded into the
// screen, the thumb's frame, and the geometry and mouse rules the window applies. x(i) is the
// bar position of frame i on a bar `width` wide.
#include <cstdint>
#include <string>

#include "viewer/core/event_index_file.h"
#include "viewer/core/event_span_list.h"

namespace viewer {

// Sent to the bar's parent after a jump: wParam the bar's id, lParam the address of a double
// holding position / maximum (fraction()).
inline constexpr unsigned kWmEventBarJump = 0x0400 + 3500;

class EventBar {
 public:
  // Reads the index beside the recording; 1 when an index with frames was read, else 0 (the
  // bar is then empty).
  int SetIndexFile(const std::string& recordingPath);
  void Clear();
  // A frame outside minimum..maximum changes nothing (false).
  bool SetPos(std::int64_t frame);

  std::int64_t position() const { return position_; }
  std::uint32_t maximum() const { return maximum_; }
  std::uint32_t minimum() const { return 0; }
  const CEventSpanList& spans() const { return spans_; }
  // What the last SetIndexFile found (status, damage counts).
  const EventIndexContents& lastRead() const { return lastRead_; }

  int xOf(std::int64_t frame, int width) const;
  bool onThumb(int x, int y, int width, int height) const;
  // Position over maximum, what the jump message carries.
  double fraction() const;

  // A click beside the thumb: moves it to the next group of five frames, right or left of
  // it, that holds a span start. Returns whether the jump message goes out (spans present).
  bool clickJump(int mouseX, int width);
  // Dragging the thumb to mouseX: snaps to the first frame inside a span right of the mouse,
  // or to the last span start before it when that is nearer. Whether the thumb moved.
  bool dragTo(int mouseX, int width);

 private:
  bool groupHoldsStart(std::int64_t from, std::int64_t to) const;

  CEventSpanList spans_;
  std::int64_t position_ = -1;
  std::uint32_t maximum_ = 0;
  EventIndexContents lastRead_;
};

}  // namespace viewer
