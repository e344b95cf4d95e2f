// Monitor tests on two offscreen screens side by side (a 1024 x 768 one on the left,
// a 1280 x 1024 one on the right), set up before the application starts.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "ui/monitors.h"
#include "ui/system_look.h"
#include "ui/window.h"

namespace ui {
namespace {

class TwoScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    all = Monitors();
    ASSERT_EQ(all.size(), 2u);
    left = all[0].bounds.left == 0 ? all[0] : all[1];
    right = all[0].bounds.left == 0 ? all[1] : all[0];
  }
  std::vector<MonitorInfo> all;
  MonitorInfo left, right;
};

TEST_F(TwoScreens, ListedWithStableDistinctIdsAndTheirRectangles) {
  EXPECT_NE(left.id, right.id);
  EXPECT_EQ(left.bounds, Rect::FromXYWH(0, 0, 1024, 768));
  EXPECT_EQ(right.bounds, Rect::FromXYWH(1024, 0, 1280, 1024));
  const auto again = Monitors();
  EXPECT_EQ(again[0].id, all[0].id);
  EXPECT_EQ(again[1].id, all[1].id);
  EXPECT_EQ(MonitorById(right.id)->bounds, right.bounds);
  EXPECT_EQ(VirtualScreen(), Rect::FromXYWH(0, 0, 2304, 1024));
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
}

TEST_F(TwoScreens, NearestMonitorToAPoint) {
  struct Case {
    Point p;
    bool expectRight;
  } cases[] = {
      {{10, 10}, false},    {{1023, 700}, false}, {{1024, 0}, true},
      {{2000, 1000}, true}, {{5000, 300}, true},  // beyond the right edge
      {{-50, 10}, false},                         // left of everything
      {{500, 900}, false},                        // below the left screen, nearer to it than to the right one
      {{1100, 2000}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MonitorFromPoint(c.p).id, c.expectRight ? right.id : left.id) << c.p.x << "," << c.p.y;
}

TEST_F(TwoScreens, FullScreenCoversTheChosenMonitor) {
  Window w;
  w.MoveWindow(100, 100, 300, 200);
  w.show();
  ASSERT_TRUE(ShowFullScreen(&w, right.id));
  EXPECT_EQ(w.WindowRect(), right.bounds);
  EXPECT_EQ(MonitorOfWindow(&w).id, right.id);
  ASSERT_TRUE(ShowFullScreen(&w, left.id));
  EXPECT_EQ(w.WindowRect(), left.bounds);
  EndFullScreen(&w, Rect::FromXYWH(100, 100, 300, 200));
  EXPECT_EQ(MonitorOfWindow(&w).id, left.id);
}

}  // namespace
}  // namespace ui

int main(int argc, char** argv) {
  QTemporaryDir dir;
  const std::string config = dir.filePath(QStringLiteral("screens.json")).toStdString();
  std::ofstream(config) << R"({"screens": [
    {"name": "left", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "right", "x": 1024, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
