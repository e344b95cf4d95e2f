#pragma once
// Where the 16 visible views stand in the seven screen divisions (1, 4, 7, 9, 10, 13 or 16
// screens), inside the window's skin or full screen on one monitor, and which monitor full
// screen covers.
#include <cstdint>
#include <vector>

namespace mgr {

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  bool operator==(const Box&) const = default;
};

constexpr int kMinDivision = 1;
constexpr int kMaxDivision = 7;
// The windowed screen area of the skin: (30, 82) to (750, 562).
constexpr Box kWindowedArea{30, 82, 720, 480};

bool IsDivision(int division);
// Screens of a division: 1, 4, 7, 9, 10, 13, 16; 0 for any other number.
int ScreenCount(int division);

// Divisions 2 to 7: one box per screen position, in position order. Windowed: the skin's
// fixed table. Full screen: the same proportions over an area of width x height from (0, 0),
// each screen one pixel narrower when a screen follows to its right and one pixel lower when
// one follows below. Empty for division 1 or any other number.
std::vector<Box> WindowedPositions(int division);
std::vector<Box> FullScreenPositions(int division, int width, int height);

// Division 1: the box of its one view. idle: the view shows nothing yet; pictureWidth: the
// width of its pictures (160, 176, 320, 352, 640, other). Full screen boxes are centred in
// the area (the monitor) and sized by the skin.
Box SingleViewBox(bool idle, int pictureWidth, bool fullScreen, int skinWidth, int skinHeight, int areaWidth,
                  int areaHeight);

// The layout button of a division (1020..1025, 1052) and back; 0 for none.
int LayoutButtonOfDivision(int division);
int DivisionOfLayoutButton(int id);

struct MonitorBox {
  std::uint32_t id = 0;
  Box bounds;
};

// The monitor full screen covers: this instance's monitor while it exists; when that id is
// gone (unplugged since the probe), the monitor the window is on. Never a rectangle beside
// the monitors.
MonitorBox FullScreenMonitor(const std::vector<MonitorBox>& monitors, std::uint32_t wanted, const Box& window);

}  // namespace mgr
