// The pie chart, the sortable list and the drive picker offscreen: layout, slices on pixels,
// turning by dragging, the class by name; sorting by header clicks; drives of Drives.ini.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "manager/ui/drive_combo_box_ex.h"
#include "manager/ui/pie_chart_ctrl.h"
#include "manager/ui/sort_list_ctrl.h"
#include "ui/painter.h"
#include "ui/system_look.h"
#include "ui/window_class.h"

namespace mgr {
namespace {

QColor Q(ui::COLORREF c) { return ui::ToQColor(c); }

int CountColour(const QImage& img, const QColor& c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
  return n;
}

class PieTest : public ::testing::Test {
 protected:
  PieTest() : pie(&top, 1001) {
    top.MoveWindow(0, 0, 300, 200);
    pie.MoveWindow(22, 30, 180, 156);
    top.show();
  }
  QImage Shot() { return pie.grab().toImage(); }
  ui::Window top;
  CPieChartCtrl pie;
};

TEST_F(PieTest, LayoutSitsTheSquareOnTheBottomAndATitleShrinksIt) {
  EXPECT_EQ(pie.PieSquare(), (ui::Rect{12, 0, 168, 156}));
  pie.SetTitle("120.50 GB Available");
  ui::MemorySurface probe(1, 1);
  ui::Painter p(probe);
  p.SetFont(ui::Font::Create("Arial", 15));
  const int h = p.MeasureText("120.50 GB Available").cy;
  const ui::Rect sq = pie.PieSquare();
  EXPECT_EQ(sq.Height(), 156 - 2 * h);
  EXPECT_EQ(sq.bottom, 156);
  EXPECT_EQ(sq.left, (180 - sq.Width()) / 2);
}

TEST_F(PieTest, PointsOnTheCircle) {
  const ui::Rect sq{0, 0, 100, 100};
  EXPECT_EQ(CPieChartCtrl::PointOnCircle(sq, 0, 1.0), (ui::Point{50, 0}));
  EXPECT_EQ(CPieChartCtrl::PointOnCircle(sq, 90, 1.0), (ui::Point{100, 49}));  // cos of 90 with pi cut short
  EXPECT_EQ(CPieChartCtrl::PointOnCircle(sq, 180, 0.6), (ui::Point{50, 80}));
  EXPECT_EQ(CPieChartCtrl::NormaliseAngle(-1), 359);
  EXPECT_EQ(CPieChartCtrl::NormaliseAngle(-360), 0);
  EXPECT_EQ(CPieChartCtrl::NormaliseAngle(-361), 359);
  EXPECT_EQ(CPieChartCtrl::NormaliseAngle(400), 40);
  EXPECT_EQ(CPieChartCtrl::NormaliseAngle(720), 0);
}

TEST_F(PieTest, AFullDriveFillsTheWholeCircleWithTheUsedColour) {
  pie.AddSlice(0xFF0000, 0xFFFFFF, 0, "Free");
  pie.AddSlice(0xFF00FF, 0x000000, 360, "Used");
  const QImage img = Shot();
  const ui::Rect sq = pie.PieSquare();
  const int cx = sq.left + sq.Width() / 2, cy = sq.top + sq.Height() / 2;
  EXPECT_EQ(img.pixelColor(cx - 20, cy - 30), Q(0xFF00FF));
  EXPECT_EQ(img.pixelColor(cx + 30, cy + 10), Q(0xFF00FF));
  int blueInside = 0;
  const int r = sq.Width() / 2 - 2;
  for (int y = sq.top; y < sq.bottom; ++y)
    for (int x = sq.left; x < sq.right; ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r)
        blueInside += img.pixelColor(x, y) == Q(CPieChartCtrl::kCircleColour);
  EXPECT_EQ(blueInside, 0);
}

TEST_F(PieTest, OnlySlicesWiderThan25DegreesGetAPercentage) {
  pie.AddSlice(0x00FF00, 0x0000FF, 359, "Used");  // red label text
  pie.AddSlice(0xFF00FF, 0xFFFF00, 1, "Free");    // cyan label text
  const QImage img = Shot();
  EXPECT_GT(CountColour(img, Q(0x0000FF)), 10);
  EXPECT_EQ(CountColour(img, Q(0xFFFF00)), 0);
  EXPECT_EQ(pie.Slices().size(), 2u);
}

TEST_F(PieTest, AZeroSliceDrawsItsRadiusAndLegendOnlyAndNoSlicesLeaveTheCircle) {
  QImage empty = Shot();
  const ui::Rect sq = pie.PieSquare();
  const int cx = sq.left + sq.Width() / 2, cy = sq.top + sq.Height() / 2;
  EXPECT_EQ(empty.pixelColor(cx + 20, cy + 20), Q(CPieChartCtrl::kCircleColour));
  pie.AddSlice(0x00FF00, 0x000000, 0, "Zero");
  const QImage img = Shot();
  EXPECT_EQ(img.pixelColor(cx, cy - sq.Height() / 4), Q(CPieChartCtrl::kLineColour));  // the radius upwards
  EXPECT_EQ(img.pixelColor(cx + 20, cy + 20), Q(CPieChartCtrl::kCircleColour));
  EXPECT_GT(CountColour(img, Q(0x00FF00)), 20);  // the legend box
  pie.RemoveAll();
  EXPECT_TRUE(pie.Slices().empty());
}

TEST_F(PieTest, DraggingFourHundredPixelsDrawsAsFortyDegrees) {
  pie.AddSlice(0xFF0000, 0xFFFFFF, 90, "Free");
  pie.AddSlice(0xFF00FF, 0x000000, 270, "Used");
  pie.Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::PointToLParam(10, 10));
  for (int x = 10; x <= 410; x += 20) pie.Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, ui::PointToLParam(x, 10));
  pie.Send(ui::WM_LBUTTONUP, 0, ui::PointToLParam(410, 10));
  EXPECT_EQ(pie.StartAngle(), 400);
  const QImage dragged = Shot();
  pie.SetStartAngle(40);
  EXPECT_EQ(Shot(), dragged);
  pie.SetStartAngle(0);
  EXPECT_NE(Shot(), dragged);
  pie.Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, ui::PointToLParam(500, 10));  // released: no turn
  EXPECT_EQ(pie.StartAngle(), 0);
}

TEST(PieClass, MadeByItsClassName) {
  ui::Window top;
  { CPieChartCtrl first(&top, 1); }  // registers the class
  ASSERT_TRUE(ui::IsWindowClassRegistered("PIE_CHART_CTRL"));
  ui::Window* w = ui::CreateWindowOfClass("PIE_CHART_CTRL", &top, 1001, ui::Rect{0, 0, 100, 100});
  ASSERT_NE(dynamic_cast<CPieChartCtrl*>(w), nullptr);
  EXPECT_EQ(w->cursor().shape(), Qt::CrossCursor);
}

// --- sortable list ---

TEST(SortList, ScheduleColumnsFromTheHostsTexts) {
  ui::Window top;
  CSortListCtrl list(&top, 6094);
  list.SetColumnSet(CSortListCtrl::kScheduleColumns);
  std::vector<int> asked;
  list.Subclass(
      [&](int n, const char* def) {
        asked.push_back(n);
        return n == 529 ? "Kanal" : std::string(def);
      },
      528, ui::Bitmap::Solid(17 * 9, 16, 0x00FF00));
  EXPECT_EQ(asked, (std::vector<int>{528, 529, 530, 531, 532}));
  ASSERT_EQ(list.ColumnCount(), 5);
  CSortListCtrl plain(&top, 1);
  plain.Subclass(nullptr, 528);
  EXPECT_EQ(plain.ColumnCount(), 0);
}

class SortTest : public ::testing::Test {
 protected:
  SortTest() : list(&top, 6094) {
    list.SetColumnSet(CSortListCtrl::kScheduleColumns);
    list.Subclass(nullptr, 528);
    const char* names[] = {"banana", "Apple", "cherry", "apple2"};
    for (int i = 0; i < 4; ++i) {
      list.InsertItem(i, names[i]);
      list.SetItemText(i, 1, "CH #" + std::to_string(4 - i));
      list.SetItemData(i, 100 + i);
    }
    top.MoveWindow(0, 0, 500, 200);
    list.MoveWindow(0, 0, 480, 180);
    top.show();
  }
  std::vector<std::string> Column(int c) {
    std::vector<std::string> out;
    for (int r = 0; r < list.GetItemCount(); ++r) out.push_back(list.GetItemText(r, c));
    return out;
  }
  ui::Window top;
  CSortListCtrl list;
};

TEST_F(SortTest, SameHeaderTwiceSortsDescendingThenAscendingKeepingEachRowsData) {
  list.SortByColumn(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"cherry", "banana", "apple2", "Apple"}));
  list.SortByColumn(0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Apple", "apple2", "banana", "cherry"}));
  // Each row keeps its own data.
  const std::map<std::string, std::uintptr_t> data{{"banana", 100}, {"Apple", 101}, {"cherry", 102}, {"apple2", 103}};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(list.GetItemData(r), data.at(list.GetItemText(r, 0)));
  // One direction flag for all columns: the next column sorts descending.
  list.SortByColumn(1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"CH #4", "CH #3", "CH #2", "CH #1"}));
}

TEST_F(SortTest, ARealHeaderClickSorts) {
  auto* tree = dynamic_cast<QTreeWidget*>(list.inner());
  ASSERT_NE(tree, nullptr);
  QHeaderView* header = tree->header();
  const int x = header->sectionViewportPosition(0) + 10;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
  EXPECT_EQ(Column(0).front(), "cherry");
  EXPECT_TRUE(list.Ascending());
}

// --- drive picker ---

TEST(DrivePicker, DrivesIniLettersTheirNamesIconsAndSpace) {
  char t[] = "/tmp/mgr_picker_XXXXXX";
  const std::string tmp = ::mkdtemp(t);
  const std::string prog = tmp + "/prog";
  std::filesystem::create_directories(prog);
  std::filesystem::create_directories(tmp + "/e");
  std::filesystem::create_directories(tmp + "/g");
  std::ofstream(prog + "/Drives.ini") << "[Folders]\nG=" << tmp << "/g\nE=" << tmp << "/e\nK=" << tmp << "/gone\n";
  setenv("ZPT_PROGRAM_DIR", prog.c_str(), 1);
  ui::Window top;
  CDriveComboBoxEx picker(&top, 1035);
  ASSERT_EQ(picker.FillDrives(), 2);
  EXPECT_EQ(picker.FillDrives(), -1);
  EXPECT_EQ(picker.GetCount(), 2);
  EXPECT_EQ(picker.GetLBText(0), "Local Disk (E:)");
  EXPECT_EQ(picker.GetLBText(1), "Local Disk (G:)");
  EXPECT_EQ(picker.Roots(), (std::vector<std::string>{"E:\\", "G:\\"}));
  EXPECT_EQ(picker.GetDrive(), "E:\\");
  EXPECT_TRUE(picker.SelectDrive("G:\\"));
  EXPECT_FALSE(picker.SelectDrive("g:\\"));  // exact text only
  EXPECT_FALSE(picker.SelectDrive("K:\\"));
  EXPECT_EQ(picker.GetDrive(), "G:\\");
  struct statvfs vfs {};
  ASSERT_EQ(statvfs((tmp + "/g").c_str(), &vfs), 0);
  std::uint64_t freeBytes = 0, total = 0;
  ASSERT_TRUE(picker.GetSpace(freeBytes, total));
  EXPECT_EQ(total, static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize);
  EXPECT_EQ(picker.GetTotalBytes(), total);
  EXPECT_GT(picker.GetFreeBytes(), 0u);
  std::filesystem::remove_all(tmp);
  unsetenv("ZPT_PROGRAM_DIR");
}

}  // namespace
}  // namespace mgr
