#include "manager/core/screen_layout.h"

#include <array>
#include <climits>

namespace mgr {
namespace {

// A screen as a part of a grid: columns x0..x1 and rows y0..y1 out of `den` each.
struct Cell {
  int x0, y0, x1, y1, den;
};

std::vector<Cell> Grid(int division) {
  auto quarters = [](std::initializer_list<std::array<int, 4>> cells) {
    std::vector<Cell> out;
    for (const auto& c : cells) out.push_back({c[0], c[1], c[2], c[3], 4});
    return out;
  };
  switch (division) {
    case 2: return quarters({{0, 0, 2, 2}, {2, 0, 4, 2}, {0, 2, 2, 4}, {2, 2, 4, 4}});
    case 3:
      return quarters(
          {{0, 0, 2, 2}, {2, 0, 4, 2}, {0, 2, 2, 4}, {2, 2, 3, 3}, {3, 2, 4, 3}, {2, 3, 3, 4}, {3, 3, 4, 4}});
    case 4: {
      std::vector<Cell> out;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.push_back({c, r, c + 1, r + 1, 3});
      return out;
    }
    case 5:
      return quarters({{0, 0, 2, 2},
                       {2, 0, 4, 2},
                       {0, 2, 1, 3},
                       {1, 2, 2, 3},
                       {0, 3, 1, 4},
                       {1, 3, 2, 4},
                       {2, 2, 3, 3},
                       {3, 2, 4, 3},
                       {2, 3, 3, 4},
                       {3, 3, 4, 4}});
    case 6:
      return quarters({{0, 0, 2, 2},
                       {2, 0, 3, 1},
                       {3, 0, 4, 1},
                       {2, 1, 3, 2},
                       {3, 1, 4, 2},
                       {0, 2, 1, 3},
                       {1, 2, 2, 3},
                       {0, 3, 1, 4},
                       {1, 3, 2, 4},
                       {2, 2, 3, 3},
                       {3, 2, 4, 3},
                       {2, 3, 3, 4},
                       {3, 3, 4, 4}});
    case 7: {
      std::vector<Cell> out;
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.push_back({c, r, c + 1, r + 1, 4});
      return out;
    }
    default: return {};
  }
}

Box Centred(int w, int h, int areaW, int areaH) { return {(areaW - w) / 2, (areaH - h) / 2, w, h}; }

}  // namespace

bool IsDivision(int division) { return division >= kMinDivision && division <= kMaxDivision; }

int ScreenCount(int division) {
  static constexpr int kCounts[] = {0, 1, 4, 7, 9, 10, 13, 16};
  return IsDivision(division) ? kCounts[division] : 0;
}

std::vector<Box> WindowedPositions(int division) {
  switch (division) {
    case 2: return {{30, 82, 359, 239}, {390, 82, 360, 239}, {30, 322, 359, 240}, {390, 322, 360, 240}};
    case 3:
      return {{30, 82, 359, 239},   {390, 82, 360, 239},  {30, 322, 359, 240}, {390, 322, 179, 119},
              {570, 322, 180, 119}, {390, 442, 179, 120}, {570, 442, 180, 120}};
    case 4: {
      static constexpr int xs[] = {30, 270, 511}, ws[] = {239, 240, 240};
      static constexpr int ys[] = {82, 242, 403}, hs[] = {159, 160, 159};
      std::vector<Box> out;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.push_back({xs[c], ys[r], ws[c], hs[r]});
      return out;
    }
    case 5:
      return {{30, 82, 360, 239},   {391, 82, 359, 239},  {30, 322, 179, 119},  {210, 322, 180, 119},
              {30, 442, 179, 120},  {210, 442, 180, 120}, {391, 322, 179, 119}, {571, 322, 179, 119},
              {391, 442, 179, 120}, {571, 442, 179, 120}};
    case 6:
      return {{30, 82, 359, 239},   {390, 82, 180, 119},  {571, 82, 179, 119},  {390, 202, 180, 119},
              {571, 202, 179, 119}, {30, 322, 179, 120},  {210, 322, 179, 120}, {30, 443, 179, 119},
              {210, 443, 179, 119}, {390, 322, 180, 120}, {571, 322, 179, 120}, {390, 443, 180, 119},
              {571, 443, 179, 119}};
    case 7: {
      std::vector<Box> out;
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.push_back({30 + 180 * c, 82 + 120 * r, 179, 119});
      return out;
    }
    default: return {};
  }
}

std::vector<Box> FullScreenPositions(int division, int width, int height) {
  std::vector<Box> out;
  for (const Cell& c : Grid(division)) {
    const int left = c.x0 * width / c.den, right = c.x1 * width / c.den;
    const int top = c.y0 * height / c.den, bottom = c.y1 * height / c.den;
    out.push_back({left, top, right - left - (c.x1 < c.den ? 1 : 0), bottom - top - (c.y1 < c.den ? 1 : 0)});
  }
  return out;
}

Box SingleViewBox(bool idle, int pictureWidth, bool fullScreen, int skinW, int skinH, int areaW, int areaH) {
  if (idle) return fullScreen ? Centred(skinW * 3 / 4, skinH * 2 / 3, areaW, areaH) : Box{210, 202, 360, 240};
  switch (pictureWidth) {
    case 160: return fullScreen ? Centred(skinW / 3, skinH / 3, areaW, areaH) : Box{310, 250, 160, 120};
    case 176: return fullScreen ? Centred(skinW * 2 / 3, skinH * 2 / 3, areaW, areaH) : Box{302, 250, 180, 120};
    case 320:
    case 352: return fullScreen ? Centred(skinW * 3 / 4, skinH * 3 / 4, areaW, areaH) : Box{214, 182, 360, 240};
    case 640: return fullScreen ? Centred(skinW, skinH, areaW, areaH) : Box{30, 82, 720, 480};
    default: return fullScreen ? Box{0, 0, areaW, areaH} : kWindowedArea;
  }
}

int LayoutButtonOfDivision(int division) {
  static constexpr int kButtons[] = {0, 1020, 1021, 1022, 1023, 1024, 1025, 1052};
  return IsDivision(division) ? kButtons[division] : 0;
}

int DivisionOfLayoutButton(int id) {
  for (int d = kMinDivision; d <= kMaxDivision; ++d)
    if (LayoutButtonOfDivision(d) == id) return d;
  return 0;
}

MonitorBox FullScreenMonitor(const std::vector<MonitorBox>& monitors, std::uint32_t wanted, const Box& window) {
  for (const MonitorBox& m : monitors)
    if (m.id == wanted) return m;
  // The monitor holding the window's centre, else the nearest one.
  const long long cx = window.x + window.w / 2, cy = window.y + window.h / 2;
  MonitorBox best;
  long long bestDistance = LLONG_MAX;
  for (const MonitorBox& m : monitors) {
    const Box& b = m.bounds;
    const long long dx = cx < b.x ? b.x - cx : cx >= b.right() ? cx - b.right() + 1 : 0;
    const long long dy = cy < b.y ? b.y - cy : cy >= b.bottom() ? cy - b.bottom() + 1 : 0;
    if (dx * dx + dy * dy < bestDistance) bestDistance = dx * dx + dy * dy, best = m;
  }
  return best;
}

}  // namespace mgr
