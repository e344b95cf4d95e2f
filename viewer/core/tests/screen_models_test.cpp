// The viewer's small models: the position bar, the zoom, the screen cells and selection lines,
// and the texts made from numbers.
#include <gtest/gtest.h>

#include <ctime>

#include "viewer/core/position_bar.h"
#include "viewer/core/screen_zoom.h"
#include "viewer/core/viewer_format.h"
#include "viewer/core/wrapper_layout.h"

namespace viewer {
namespace {

constexpr int W = 129, H = 17;  // the speed bar: (842, 705)-(971, 722)

PositionBar speedBar(std::vector<int>* asked = nullptr, long reply = 0) {
  PositionBar b;
  b.SetRange(0, 25);
  b.SetTickStep(5);
  b.SetPos(5);
  b.SetAsk([asked, reply](int w) {
    if (asked) asked->push_back(w);
    return reply;
  });
  return b;
}

TEST(PositionBar, RangeAndPositionRules) {
  PositionBar b = speedBar();
  EXPECT_FALSE(b.SetRange(-1, 10));  // ignored
  EXPECT_EQ(b.maximum(), 25);
  EXPECT_EQ(b.GetPos(), 5);
  EXPECT_TRUE(b.SetRange(0, 20));
  EXPECT_EQ(b.GetPos(), 0);  // a valid range resets the position
  EXPECT_FALSE(b.SetPos(21));
  EXPECT_TRUE(b.SetPos(20));
  EXPECT_EQ(b.xOf(20, W), 20 * (W - 8) / 20 + 3);
  EXPECT_EQ(b.tickXs(W).size(), 5u);
  PositionBar flat;
  flat.SetRange(3, 3);
  flat.SetPos(3);
  EXPECT_FALSE(flat.hasThumb());  // minimum = maximum: nothing to divide by, no thumb
  EXPECT_TRUE(flat.tickXs(W).empty());
  EXPECT_FALSE(flat.PaintsThumb());
}

TEST(PositionBar, ClicksStepOneTickTowardsThePointer) {
  std::vector<int> asked;
  PositionBar b = speedBar(&asked);
  auto e = b.LeftDown(120, 3, W, H);  // right of the thumb
  EXPECT_EQ(b.GetPos(), 10);
  EXPECT_TRUE(e.repaintUpper);
  EXPECT_EQ(asked, std::vector<int>{0});
  b.LeftDown(5, 3, W, H);
  EXPECT_EQ(b.GetPos(), 5);
  b.LeftDown(5, 3, W, H);
  EXPECT_EQ(b.GetPos(), 0);
  b.LeftDown(5, 3, W, H);
  EXPECT_EQ(b.GetPos(), 0);  // nothing left of 0
  asked.clear();
  b.DoubleClick(120, W);
  EXPECT_EQ(b.GetPos(), 5);
  EXPECT_TRUE(asked.empty());  // a double click does not ask
  PositionBar refusing = speedBar(nullptr, 1);
  EXPECT_FALSE(refusing.LeftDown(120, 3, W, H).repaintUpper);
}

TEST(PositionBar, DragReleaseColoursAndSnapping) {
  std::vector<int> asked;
  PositionBar b = speedBar(&asked);
  const int apex = b.xOf(5, W);
  auto down = b.LeftDown(apex, H / 2 - 2, W, H);
  EXPECT_TRUE(b.dragging());
  EXPECT_TRUE(down.capture);
  EXPECT_EQ(b.thumbColour(), kThumbHover);
  auto up = b.LeftUp(apex + 3, H / 2 - 1, W, H);  // 3 pixels right of the apex: still on it
  EXPECT_TRUE(up.release);
  EXPECT_EQ(b.thumbColour(), kThumbDragged);
  b.LeftDown(apex, H / 2 - 2, W, H);
  b.LeftUp(apex + 6, H / 2 - 1, W, H);
  EXPECT_EQ(b.thumbColour(), kThumbIdle);

  // Past 5 the drag snaps to multiples of the step; below it, to single values.
  b.LeftDown(apex, H / 2 - 2, W, H);
  asked.clear();
  auto mv = b.MouseMove(b.xOf(14, W), 2, W, H);
  EXPECT_EQ(b.GetPos(), 15);
  EXPECT_EQ(b.thumbColour(), kThumbDragged);
  EXPECT_TRUE(mv.repaintUpper);
  EXPECT_EQ(asked.back(), 0);
  b.MouseMove(W - 1, 2, W, H);
  EXPECT_EQ(b.GetPos(), 25);
  b.MouseMove(1, 2, W, H);
  EXPECT_EQ(b.GetPos(), 0);
  b.MouseMove(b.xOf(3, W) + 1, 2, W, H);
  EXPECT_EQ(b.GetPos(), 3);
  b.LeftUp(b.xOf(3, W) + 1, 2, W, H);
  EXPECT_EQ(b.GetPos(), 3);
}

TEST(PositionBar, TheFirstMoveAfterEnteringAsksWithFive) {
  std::vector<int> asked;
  PositionBar b = speedBar(&asked);
  auto e = b.MouseMove(100, 15, W, H);
  EXPECT_TRUE(e.trackLeave);
  EXPECT_EQ(asked, std::vector<int>{5});
  b.MouseMove(101, 15, W, H);
  EXPECT_EQ(asked.size(), 1u);
  b.MouseLeave();
  b.MouseMove(100, 15, W, H);
  EXPECT_EQ(asked.size(), 2u);
}

TEST(ScreenZoom, ZoomedPicturesKeepTheirSizeStartCentredAndPanOverTheirWholeExtent) {
  ScreenZoom z;
  z.Apply(kZoom200, 320, 240);
  EXPECT_EQ(z.destination(), Box::xywh(-160, -120, 640, 480));
  z.StartPan(100, 100);
  EXPECT_TRUE(z.PanTo(400, 100));
  EXPECT_EQ(z.destination().left, 0);  // never a gap on the left
  z.PanTo(-1000, -1000);
  EXPECT_EQ(z.destination(), Box::xywh(-320, -240, 640, 480));  // the right and bottom edges reachable
  EXPECT_FALSE(z.PanTo(-1100, -1100));
  z.Apply(kZoom150, 318, 239);
  EXPECT_EQ(z.destination().width(), 477);
  EXPECT_EQ(z.destination().left, (318 - 477) / 2);
  z.Apply(kZoom100, 318, 239);
  EXPECT_FALSE(z.zoomed());
  EXPECT_EQ(z.destination(), Box::xywh(0, 0, 318, 239));
  z.Apply(12345, 100, 100);
  EXPECT_EQ(z.command(), kZoom100);
  EXPECT_EQ(zoomFactorOf(kZoom300), 3);
}

TEST(WrapperLayout, CellsAndSelectionLines) {
  EXPECT_EQ(cellOf(0), (Box{71, 76, 391, 335}));
  EXPECT_EQ(cellOf(3), (Box{392, 335, 713, 594}));
  const auto l0 = selectionLinesOf(0), l1 = selectionLinesOf(1), l2 = selectionLinesOf(2);
  EXPECT_EQ(l0[0], Box::xywh(71, 76, 1, 241));
  EXPECT_EQ(l0[1], Box::xywh(71, 76, 319, 1));
  EXPECT_EQ(l0[2], Box::xywh(390, 76, 1, 241));
  EXPECT_EQ(l0[3], Box::xywh(71, 316, 319, 1));
  EXPECT_EQ(l1[1].width(), 320);
  EXPECT_EQ(l1[2].left, 712);
  EXPECT_EQ(l1[3].top, 317);
  EXPECT_EQ(l2[3].top, 575);
}

std::int64_t local(int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi, t.tm_sec = s, t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(ViewerFormat, ClockFreeSpaceSpeedAndCaption) {
  EXPECT_EQ(clockText(local(2024, 3, 5, 0, 7, 9)), "2024-03-05 Tue AM 0:07:09");
  EXPECT_EQ(clockText(local(2024, 3, 5, 12, 0, 0)), "2024-03-05 Tue PM 12:00:00");
  EXPECT_EQ(clockText(local(2024, 3, 5, 23, 59, 1)), "2024-03-05 Tue PM 11:59:01");
  EXPECT_EQ(freeSpaceText(std::uint64_t{2047} << 20, "Free"), "2047.000 MB Free");
  EXPECT_EQ(freeSpaceText((std::uint64_t{2048} << 20) + 12345, "Free"), "2.00 GB Free");
  EXPECT_EQ(freeSpaceText((std::uint64_t{1} << 20) - 1, "Free"), "0.000 MB Free");
  const int positions[] = {0, 1, 2, 3, 4, 5, 6, 10, 15, 20, 25, 26};
  const double speeds[] = {0, 0.2, 0.4, 0.6, 0.8, 1, 0, 4, 8, 12, 16, 0};
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(speedOfPosition(positions[i]), speeds[i]) << positions[i];
  EXPECT_EQ(speedLabel(0.4), "0.4");
  EXPECT_EQ(speedLabel(1), "1");
  EXPECT_EQ(speedToolTip("Current Speed", 16), "Current Speed : 16");
  EXPECT_EQ(speedToolTip("Current Speed", 0.2), "Current Speed : 0.2");
  EXPECT_EQ(captionTimeText(local(2012, 4, 12, 10, 59, 30), 75), "11:00:45");
}

}  // namespace
}  // namespace viewer
