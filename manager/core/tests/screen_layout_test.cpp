// The screen divisions against their tables, windowed and full screen on monitors of two
// sizes, division 1's sizes, the monitor full screen covers, the probe and the instance rule.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "manager/core/monitor_probe.h"
#include "manager/core/screen_layout.h"

namespace mgr {
namespace {

// No two screens share a pixel, and all lie inside the area.
// slack: the skin's nine-screen table reaches one pixel past the area on its right.
void ExpectApart(const std::vector<Box>& boxes, const Box& area, int slack = 0) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    EXPECT_GE(a.x, area.x);
    EXPECT_GE(a.y, area.y);
    EXPECT_LE(a.right(), area.right() + slack);
    EXPECT_LE(a.bottom(), area.bottom());
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& b = boxes[j];
      EXPECT_TRUE(a.right() <= b.x || b.right() <= a.x || a.bottom() <= b.y || b.bottom() <= a.y) << i << " " << j;
    }
  }
}

TEST(ScreenLayout, EveryDivisionHasItsCountOfScreensApartInsideTheArea) {
  for (int d = 2; d <= 7; ++d) {
    const auto windowed = WindowedPositions(d);
    EXPECT_EQ(int(windowed.size()), ScreenCount(d));
    ExpectApart(windowed, kWindowedArea, d == 4 ? 1 : 0);
    for (auto [w, h] : {std::pair{1280, 1024}, std::pair{1920, 1080}}) {
      const auto full = FullScreenPositions(d, w, h);
      ASSERT_EQ(full.size(), windowed.size());
      ExpectApart(full, {0, 0, w, h});
      // The screens and their one-pixel gaps cover the monitor: each right or lower edge
      // either meets the area's edge or leaves one pixel before the next screen.
      long long area = 0;
      for (const Box& b : full) {
        area += (long long)(b.w + (b.right() < w)) * (b.h + (b.bottom() < h));
        EXPECT_TRUE(b.right() == w || b.right() + 1 <= w);
      }
      EXPECT_EQ(area, (long long)w * h) << d << " " << w;
    }
  }
  EXPECT_TRUE(WindowedPositions(1).empty());
  EXPECT_TRUE(WindowedPositions(8).empty());
  EXPECT_EQ(ScreenCount(0), 0);
}

TEST(ScreenLayout, TablesOfTheSkinAndTheMonitorProportions) {
  EXPECT_EQ(WindowedPositions(3)[3], (Box{390, 322, 179, 119}));
  EXPECT_EQ(WindowedPositions(4)[4], (Box{270, 242, 240, 160}));
  EXPECT_EQ(WindowedPositions(5)[1], (Box{391, 82, 359, 239}));
  EXPECT_EQ(WindowedPositions(6)[12], (Box{571, 443, 179, 119}));
  EXPECT_EQ(WindowedPositions(7)[15], (Box{570, 442, 179, 119}));
  const auto four = FullScreenPositions(2, 1920, 1080);
  EXPECT_EQ(four[0], (Box{0, 0, 959, 539}));
  EXPECT_EQ(four[3], (Box{960, 540, 960, 540}));
  const auto sixteen = FullScreenPositions(7, 1280, 1024);
  EXPECT_EQ(sixteen[0], (Box{0, 0, 319, 255}));
  EXPECT_EQ(sixteen[15], (Box{960, 768, 320, 256}));
  const auto nine = FullScreenPositions(4, 1280, 1024);
  EXPECT_EQ(nine[4], (Box{426, 341, 426, 340}));
  const auto thirteen = FullScreenPositions(6, 1920, 1080);
  EXPECT_EQ(thirteen[0], (Box{0, 0, 959, 539}));
  EXPECT_EQ(thirteen[2], (Box{1440, 0, 480, 269}));
}

TEST(ScreenLayout, OneScreenBySizeOfItsPictures) {
  struct Case {
    bool idle;
    int width;
    bool full;
    Box want;
  };
  const Case cases[] = {
      {true, 0, false, {210, 202, 360, 240}},    {false, 160, false, {310, 250, 160, 120}},
      {false, 176, false, {302, 250, 180, 120}}, {false, 352, false, {214, 182, 360, 240}},
      {false, 640, false, {30, 82, 720, 480}},   {false, 704, false, kWindowedArea},
      {true, 0, true, {576, 284, 768, 512}},     {false, 160, true, {789, 412, 341, 256}},
      {false, 320, true, {576, 252, 768, 576}},  {false, 640, true, {448, 156, 1024, 768}},
      {false, 1920, true, {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SingleViewBox(c.idle, c.width, c.full, 1024, 768, 1920, 1080), c.want) << c.width << c.full;
}

TEST(ScreenLayout, ButtonsAndDivisions) {
  const int buttons[] = {1020, 1021, 1022, 1023, 1024, 1025, 1052};
  for (int d = 1; d <= 7; ++d) {
    EXPECT_EQ(LayoutButtonOfDivision(d), buttons[d - 1]);
    EXPECT_EQ(DivisionOfLayoutButton(buttons[d - 1]), d);
  }
  EXPECT_EQ(DivisionOfLayoutButton(1050), 0);
  EXPECT_EQ(LayoutButtonOfDivision(9), 0);
}

TEST(ScreenLayout, FullScreenCoversAnExistingMonitorNeverBesideIt) {
  const std::vector<MonitorBox> two = {{1, {0, 0, 1280, 1024}}, {2, {1280, 0, 1920, 1080}}};
  EXPECT_EQ(FullScreenMonitor(two, 2, {100, 100, 1024, 768}).bounds, two[1].bounds);
  // The monitor of the probe is gone: the window's own.
  EXPECT_EQ(FullScreenMonitor(two, 7, {1500, 100, 1024, 768}).id, 2u);
  EXPECT_EQ(FullScreenMonitor(two, 7, {10, 10, 1024, 768}).id, 1u);
  // A window left off every screen: the nearest monitor.
  EXPECT_EQ(FullScreenMonitor(two, 0, {5000, 20, 200, 100}).id, 2u);
}

// nearest() over a set of monitor rectangles, as MonitorFromPoint answers.
std::function<std::uint32_t(int, int)> Nearest(const std::vector<MonitorBox>& ms) {
  return [ms](int x, int y) { return FullScreenMonitor(ms, 0, {x, y, 1, 1}).id; };
}

TEST(MonitorProbe, FirstNearTheMiddleSecondFromTheProbeColumns) {
  const std::vector<MonitorBox> one = {{1, {0, 0, 1920, 1080}}};
  MonitorProbe p = ProbeMonitors({0, 0, 1920, 1080}, Nearest(one));
  EXPECT_EQ(p.first, 1u);
  EXPECT_EQ(p.second, 0u);
  // 1024 x 768 on the left of 1280 x 1024: the middle lies on the right one.
  const std::vector<MonitorBox> sides = {{1, {0, 0, 1024, 768}}, {2, {1024, 0, 1280, 1024}}};
  p = ProbeMonitors({0, 0, 2304, 1024}, Nearest(sides));
  EXPECT_EQ(p.first, 2u);
  EXPECT_EQ(p.second, 1u);
  // Two equal monitors stacked.
  const std::vector<MonitorBox> stacked = {{1, {0, 0, 1280, 1024}}, {2, {0, 1024, 1280, 1024}}};
  p = ProbeMonitors({0, 0, 1280, 2048}, Nearest(stacked));
  EXPECT_EQ(p.first, 1u);
  EXPECT_EQ(p.second, 2u);
}

TEST(InstanceRule, AtMostTwoAndTheSecondOnlyWithASecondMonitor) {
  struct Case {
    std::set<std::string> existing;
    int monitor2;
    InstanceChoice want;
  };
  const Case cases[] = {
      {{}, 0, InstanceChoice::First},
      {{kFirstInstanceMutex}, 0, InstanceChoice::Quit},
      {{kFirstInstanceMutex}, 2, InstanceChoice::Second},
      {{kFirstInstanceMutex, kSecondInstanceMutex}, 2, InstanceChoice::Quit},
  };
  for (const Case& c : cases) {
    std::vector<std::string> asked;
    const auto choice = ChooseInstance(
        [&](const char* name) {
          asked.push_back(name);
          return c.existing.count(name) > 0;
        },
        c.monitor2);
    EXPECT_EQ(choice, c.want);
    EXPECT_EQ(asked.front(), kFirstInstanceMutex);
  }
}

}  // namespace
}  // namespace mgr
