// Gauges, sliders, statics and labels offscreen: texts, colours and pixels, the slider's steps
// over its whole range, list choices, the drive list on Drives.ini letters, the logo file.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "manager/ui/color_label.h"
#include "manager/ui/disk_gauge.h"
#include "manager/ui/drive_list_box.h"
#include "manager/ui/logo_static.h"
#include "manager/ui/popup_list_static.h"
#include "manager/ui/slider_wnd.h"
#include "manager/ui/storage_bar.h"
#include "notify_recorder.h"
#include "ui/owned_popup.h"
#include "ui/system_look.h"

namespace mgr {
namespace {

using testing::Notice;
using testing::Pt;
using testing::RecordingMainWindow;

QColor Q(ui::COLORREF c) { return ui::ToQColor(c); }

struct TempFolder {
  TempFolder() {
    char t[] = "/tmp/mgr_gauges_XXXXXX";
    path = ::mkdtemp(t);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

class ParentWindow : public ui::Window {
 public:
  std::vector<std::pair<int, int>> commands;  // id, code
  std::vector<int> notifyCodes;
  std::vector<int> notifyIds;  // the sender's id, as the message and the notice give it

 protected:
  void OnCommand(int id, int code, ui::HWND) override { commands.push_back({id, code}); }
  ui::LRESULT OnNotify(int id, const ui::NotifyInfo& n) override {
    notifyCodes.push_back(n.code);
    notifyIds.push_back(id == n.id ? id : -1);
    return 0;
  }
};

TEST(DiskGauge, FreeSpaceTextsAtTheUnitBoundary) {
  struct Case {
    double mb;
    const char* text;
  } cases[] = {
      {1023.9, " 1024MB\n Free"},  {1024, "  1.00GB\n Free"},   {0, " 0MB\n Free"},
      {10240, "  10.00GB\n Free"}, {1536.4, "  1.50GB\n Free"},
  };
  for (const Case& c : cases) EXPECT_EQ(CDiskGauge::FreeSpaceText(c.mb), c.text) << c.mb;
}

TEST(DiskGauge, PressLightsGaugeAndLabelAndTheClickReachesTheParent) {
  ParentWindow parent;
  parent.MoveWindow(0, 0, 300, 60);
  CDiskGauge gauge(&parent, CStorageBar::kGaugeId);
  gauge.MoveWindow(0, 0, 200, 40);
  gauge.CreateLabel();
  parent.show();
  ASSERT_NE(gauge.Label(), nullptr);
  EXPECT_EQ(gauge.Label()->id(), 0xFFFF);
  EXPECT_EQ(gauge.Label()->WindowRect(), (ui::Rect{140, 0, 195, 35}));
  gauge.SetFreeSpace(500);
  EXPECT_EQ(gauge.Label()->Text(), " 500MB\n Free");
  EXPECT_EQ(gauge.StyleNumber(), 2);

  gauge.Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, Pt(10, 10));
  EXPECT_EQ(gauge.TextColor(), 0x00FFFFu);
  EXPECT_EQ(gauge.Label()->TextColor(), 0x00FFFFu);
  const QImage lit = gauge.grab().toImage();
  EXPECT_EQ(lit.pixelColor(10, 25), Q(0x00FFFF));  // the drop mark in the text colour
  EXPECT_EQ(lit.pixelColor(9, 21), Q(0x00FFFF));
  EXPECT_EQ(lit.pixelColor(3, 35), Q(0x000000));
  gauge.Send(ui::WM_LBUTTONUP, 0, Pt(10, 10));
  EXPECT_EQ(gauge.TextColor(), 0xFFFFFFu);
  EXPECT_EQ(gauge.Label()->TextColor(), 0xFFFFFFu);
  EXPECT_EQ(parent.commands, (std::vector<std::pair<int, int>>{{CStorageBar::kGaugeId, 0}}));

  // The storage bar beside it hands its presses on to the gauge.
  CStorageBar bar(&parent, 1054);
  bar.Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, Pt(3, 3));
  EXPECT_EQ(gauge.TextColor(), 0x00FFFFu);
  bar.Send(ui::WM_LBUTTONUP, 0, Pt(3, 3));
  EXPECT_EQ(parent.commands.size(), 2u);
}

TEST(ColorStatic, ColoursFontsAndTheSystemDefaults) {
  ui::Window top;
  CColorStatic s(&top, 1, 0);
  EXPECT_EQ(s.BkColor(), 0x000000u);  // as subclassed
  EXPECT_EQ(s.TextColor(), 0xFFFFFFu);
  s.SetBkColor(-1);
  s.SetTextColor(-1);
  EXPECT_EQ(s.BkColor(), ui::GetSysColor(ui::COLOR_BTNFACE));
  EXPECT_EQ(s.TextColor(), ui::GetSysColor(ui::COLOR_BTNTEXT));
  s.SetBkColor(0x123456);
  s.MoveWindow(0, 0, 40, 20);
  top.show();
  EXPECT_EQ(s.grab().toImage().pixelColor(39, 19), Q(0x123456));
  EXPECT_EQ(CColorStatic::FontForStyle(0).qfont().weight(), QFont::Bold);
  EXPECT_EQ(CColorStatic::FontForStyle(3).Height(), 25);
  EXPECT_EQ(CColorStatic::FontForStyle(1).Height(), 15);
  CColorLabel label(&top, 2);
  EXPECT_EQ(label.GetFont().Height(), 10);
}

TEST(StorageBar, RangePositionAndPixels) {
  ui::Window top;
  CStorageBar bar(&top, 1054);
  bar.MoveWindow(0, 0, 102, 12);
  top.show();
  EXPECT_FALSE(bar.SetRange(10, 10));
  EXPECT_FALSE(bar.SetRange(10, 5));
  EXPECT_DOUBLE_EQ(bar.PixelsPerUnit(), 1.0);  // 0..100 kept
  EXPECT_FALSE(bar.SetPos(101));
  EXPECT_FALSE(bar.SetPos(-1));
  // At the minimum only the background shows.
  QImage img = bar.grab().toImage();
  for (int x = 0; x < 102; ++x) ASSERT_EQ(img.pixelColor(x, 5), Q(0x000000)) << x;
  ASSERT_TRUE(bar.SetPos(30));
  img = bar.grab().toImage();
  EXPECT_EQ(img.pixelColor(0, 5), Q(0x000000));  // the 1-pixel border
  EXPECT_EQ(img.pixelColor(1, 5), Q(0x00FFFF));
  EXPECT_EQ(img.pixelColor(30, 5), Q(0x00FFFF));
  EXPECT_EQ(img.pixelColor(31, 5), Q(CStorageBar::kEmptyColour));
  EXPECT_EQ(img.pixelColor(100, 5), Q(CStorageBar::kEmptyColour));
  // A range that does not start at 0 fills from the minimum.
  ASSERT_TRUE(bar.SetRange(50, 150));
  ASSERT_TRUE(bar.SetPos(100));
  img = bar.grab().toImage();
  EXPECT_EQ(img.pixelColor(50, 5), Q(0x00FFFF));
  EXPECT_EQ(img.pixelColor(52, 5), Q(CStorageBar::kEmptyColour));
}

class SliderTest : public ::testing::Test {
 protected:
  SliderTest() : slider(&top, 1046) {
    top.MoveWindow(0, 0, 400, 40);
    slider.MoveWindow(0, 0, 254, 10);
    top.show();
  }
  std::vector<int> Positions() {
    std::vector<int> out;
    for (const Notice& n : main.Take()) {
      EXPECT_EQ(n.msg, WM_SLIDER_POS);
      EXPECT_EQ(n.id, 1046u);
      out.push_back(static_cast<int>(n.value));
    }
    return out;
  }
  RecordingMainWindow main;
  ui::Window top;
  CSliderWnd slider;
};

TEST_F(SliderTest, EveryStepOfARangeSetAfterCreationIsReached) {
  slider.MoveWindow(0, 0, 252, 10);
  ASSERT_TRUE(slider.SetRange(1, 127));
  EXPECT_DOUBLE_EQ(slider.PixelsPerStep(), 2.0);
  std::set<int> reached;
  slider.Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, Pt(0, 5));
  for (int x = -5; x <= 260; ++x) {
    slider.Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, Pt(x, 5));
    reached.insert(slider.GetPos());
  }
  slider.Send(ui::WM_LBUTTONUP, 0, Pt(260, 5));
  for (int v = 1; v <= 127; ++v) EXPECT_TRUE(reached.count(v)) << v;
  EXPECT_EQ(*reached.begin(), 1);
  EXPECT_EQ(*reached.rbegin(), 127);
  const std::vector<int> sent = Positions();
  EXPECT_EQ(sent.size(), 1u + 266u + 1u);  // the press, every step, the release
  EXPECT_EQ(sent.back(), 127);
  EXPECT_FALSE(slider.IsDragging());
}

TEST_F(SliderTest, PositionsByThePointerAndSetPos) {
  slider.MoveWindow(0, 0, 100, 10);
  ASSERT_TRUE(slider.SetRange(0, 30));  // 3.33 pixels a step: the grid ends before the edge
  slider.Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, Pt(50, 5));
  EXPECT_EQ(slider.GetPos(), 16);  // the first value right of x = 50
  EXPECT_EQ(slider.ThumbPixel(), 50);
  slider.Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, Pt(99, 5));
  EXPECT_EQ(slider.GetPos(), 30);
  slider.Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, Pt(-3, 5));
  EXPECT_EQ(slider.GetPos(), 0);
  EXPECT_EQ(slider.ThumbPixel(), 0);
  slider.Send(ui::WM_LBUTTONUP, 0, Pt(-3, 5));
  EXPECT_EQ(Positions(), (std::vector<int>{16, 30, 0, 0}));
  slider.Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, Pt(50, 5));  // not dragging: nothing
  EXPECT_TRUE(Positions().empty());

  slider.SetPos(200);
  EXPECT_EQ(slider.GetPos(), 30);
  EXPECT_EQ(slider.ThumbPixel(), 100);
  slider.SetPos(-5);
  EXPECT_EQ(slider.GetPos(), 0);
  EXPECT_EQ(slider.ThumbPixel(), 0);
  slider.SetPos(15);
  EXPECT_EQ(slider.ThumbPixel(), 50);
  const QImage img = slider.grab().toImage();
  EXPECT_EQ(img.pixelColor(49, 5), Q(0x00FFFF));
  EXPECT_EQ(img.pixelColor(50, 5), Q(0x000000));
  EXPECT_FALSE(slider.SetRange(3, 3));
  EXPECT_TRUE(Positions().empty());  // SetPos reports nothing
}

TEST_F(SliderTest, ADragThatLosesTheMouseEndsAndReports) {
  slider.Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, Pt(100, 5));
  top.SetCapture();
  EXPECT_FALSE(slider.IsDragging());
  top.ReleaseCapture();
  const std::vector<int> sent = Positions();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], sent[1]);
}

TEST(PopupList, NumericValuesAndResolutionCodes) {
  struct Num {
    const char* text;
    int value;
  } nums[] = {{"1.5M", 1500}, {"512K", 512}, {"2M", 2000}, {"90", 90}, {"30", 30}, {"64k", 64}, {"", 0}, {"abc", 0}};
  for (const Num& n : nums) EXPECT_EQ(CPopupList::NumericValue(n.text), n.value) << n.text;
  struct Res {
    const char* text;
    int code;
  } res[] = {{"1080P", 6}, {"720P", 5}, {"D1", 4},  {"4CIF", 3}, {"VGA", 2},
             {"CIF", 1},   {"QVGA", 0}, {"cif", 0}, {"", 0}};
  for (const Res& r : res) EXPECT_EQ(CPopupList::ResolutionCode(r.text), r.code) << r.text;
}

TEST(PopupList, ChoosingHidesTheListFillsTheLabelAndReports) {
  RecordingMainWindow main;
  ui::Window panel;
  auto* field = new CPopupListStatic(&panel, 1061);
  CPopupList* list = field->List();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(ui::IsOwnedPopup(list));
  EXPECT_EQ(list->ParentWindow(), main.window());
  EXPECT_EQ(list->WindowRect().Width(), 70);
  for (const char* t : {"256K", "512K", "1.5M", "2M", "90"}) list->AddString(t);
  field->SetText("1.5M");
  panel.show();
  field->ShowList();
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->GetCurSel(), 2);
  EXPECT_EQ(list->SelectText("nothing"), 0);
  EXPECT_EQ(list->SelectText("90"), 4);
  list->Send(ui::WM_LBUTTONUP, 0, Pt(3, 3));
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(field->Text(), "90");
  list->SetKind(CPopupList::kResolutionList);
  list->ResetContent();
  for (const char* t : {"CIF", "D1", "720P"}) list->AddString(t);
  list->SetCurSel(1);
  list->Send(ui::WM_LBUTTONUP, 0, Pt(3, 3));
  EXPECT_EQ(field->Text(), "D1");
  EXPECT_EQ(main.Take(), (std::vector<Notice>{{WM_CTRL_CLICKED, kNumericListChoice, 90},
                                              {WM_CTRL_CLICKED, kResolutionListChoice, 4}}));
  // Pressing lights the field; the drop mark is drawn in its text colour.
  field->MoveWindow(0, 0, 70, 16);
  field->Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, Pt(3, 3));
  EXPECT_EQ(field->TextColor(), 0x00FFFFu);
  EXPECT_EQ(field->grab().toImage().pixelColor(55, 10), Q(0x00FFFF));
  field->Send(ui::WM_LBUTTONUP, 0, Pt(3, 3));
  EXPECT_EQ(field->TextColor(), 0xFFFFFFu);
  delete field;  // takes its list along
}

TEST(PopupList, TheMainWindowMayGoFirst) {
  ui::Window panel;
  CPopupListStatic* field = nullptr;
  {
    RecordingMainWindow main;
    field = new CPopupListStatic(&panel, 1062);
  }
  EXPECT_EQ(field->List(), nullptr);
  field->ShowList();
  delete field;
}

TEST(DriveListBox, DrivesIniLettersInLetterOrderWithTheirNames) {
  TempFolder tmp;
  const std::string prog = tmp.path + "/prog";
  std::filesystem::create_directories(prog);
  std::filesystem::create_directories(tmp.path + "/e");
  std::filesystem::create_directories(tmp.path + "/g");
  std::ofstream(prog + "/Drives.ini") << "[Folders]\nG=" << tmp.path << "/g\nE=" << tmp.path << "/e\nH=" << tmp.path
                                      << "/missing\n";
  setenv("ZPT_PROGRAM_DIR", prog.c_str(), 1);
  ParentWindow parent;
  CDriveListBox list(&parent, 1035);
  ASSERT_EQ(list.FillDrives(), 2);
  EXPECT_EQ(list.GetText(0), "Local Disk (E:)");
  EXPECT_EQ(list.GetText(1), "Local Disk (G:)");
  EXPECT_EQ(list.GetDrive(1), "G:\\");
  EXPECT_EQ(list.GetDrive(), "E:\\");  // entry 0 selected
  EXPECT_EQ(list.GetDrive(5), "");
  list.SelectDrive("G:\\QMXSave\\2026");
  EXPECT_EQ(list.GetCurSel(), 1);
  list.SelectDrive("Z:\\");
  EXPECT_EQ(list.GetCurSel(), 0);
  parent.show();
  list.show();
  list.Send(ui::WM_LBUTTONUP, 0, Pt(2, 2));
  EXPECT_FALSE(list.isVisible());
  EXPECT_EQ(parent.notifyCodes, std::vector<int>{CDriveListBox::kChosenCode});
  EXPECT_EQ(parent.notifyIds, std::vector<int>{1035});
  list.show();
  list.Send(ui::WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(list.isVisible());
  list.SetCurSel(1);
  list.Send(ui::WM_SETFOCUS, 0, 0);
  EXPECT_EQ(list.GetCurSel(), 0);
  unsetenv("ZPT_PROGRAM_DIR");
}

TEST(LogoStatic, TheLogoFileComesFromTheProgramFolder) {
  TempFolder tmp;
  const std::string bmp = tmp.path + "/Mgrlogo.bmp";
  ASSERT_EQ(std::system(("convert -size 232x46 xc:'#3050A0' -type TrueColor BMP3:'" + bmp + "'").c_str()), 0);
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path("/");  // the current folder is not where the logo is
  setenv("ZPT_PROGRAM_DIR", tmp.path.c_str(), 1);
  ui::Window top;
  CLogoStatic logo(&top, 1027);
  logo.MoveWindow(0, 0, 240, 50);
  top.show();
  EXPECT_EQ(logo.LoadLogo(), 1);
  EXPECT_TRUE(logo.HasLoadedLogo());
  const QImage img = logo.grab().toImage();
  EXPECT_EQ(img.pixelColor(5, 5), QColor(0x30, 0x50, 0xA0));
  EXPECT_EQ(img.pixelColor(231, 45), QColor(0x30, 0x50, 0xA0));
  std::filesystem::remove(bmp);
  EXPECT_EQ(logo.LoadLogo(), 0);  // the built-in picture again
  EXPECT_FALSE(logo.HasLoadedLogo());
  std::filesystem::current_path(cwd);
  unsetenv("ZPT_PROGRAM_DIR");
}

}  // namespace
}  // namespace mgr
