#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/dialog.h"
#include "ui/drag_drop.h"
#include "ui/key_filter.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/messaging.h"
#include "ui/monitors.h"
#include "ui/painter.h"
#include "ui/popup_menu.h"

namespace ui {
namespace {

class DropCell : public Window {
 public:
  using Window::Window;
  unsigned answer = DROPEFFECT_COPY;
  std::vector<std::string> log;
  Point dropPoint;
  std::uintptr_t dropped = 0;

 protected:
  unsigned OnDragOver(const DragData&, Point, unsigned) override {
    log.push_back("over");
    return answer;
  }
  void OnDragLeave() override { log.push_back("leave"); }
  bool OnDrop(const DragData& d, Point p, unsigned effect) override {
    log.push_back("drop " + std::to_string(effect));
    dropPoint = p;
    dropped = d.value;
    return true;
  }
};

class DragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top.MoveWindow(50, 50, 300, 200);
    source = new DropCell(&top, 1);
    source->MoveWindow(0, 0, 100, 100);
    target = new DropCell(&top, 2);
    target->MoveWindow(150, 0, 100, 100);
    target->RegisterDropTarget();
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  }
  Window top;
  DropCell* source;
  DropCell* target;
};

TEST_F(DragTest, DragFromOneWidgetDropsOnTheTargetWithItsPointAndEffect) {
  unsigned result = 99;
  ASSERT_TRUE(BeginDrag({source, 1, 42, {}}, DROPEFFECT_COPY | DROPEFFECT_MOVE, [&](unsigned e) { result = e; }));
  EXPECT_FALSE(BeginDrag({source, 1, 43, {}}, DROPEFFECT_COPY));             // one at a time
  EXPECT_EQ(DragMoveTo(source->ClientToScreen({10, 10})), DROPEFFECT_NONE);  // not a target
  // Real pointer events drive the drag through the application filter.
  QTest::mouseMove(target, QPoint(20, 30));
  QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(20, 30));
  EXPECT_FALSE(IsDragging());
  EXPECT_EQ(result, DROPEFFECT_COPY);
  EXPECT_EQ(target->dropped, 42u);
  EXPECT_EQ(target->dropPoint, (Point{20, 30}));
  EXPECT_EQ(target->log.back(), "drop 1");
}

TEST_F(DragTest, RefusedOrCancelledDragsDropNothing) {
  target->answer = DROPEFFECT_LINK;  // not among the allowed effects
  unsigned result = 99;
  EXPECT_TRUE(BeginDrag({source, 1, 1, {}}, DROPEFFECT_COPY, [&](unsigned e) { result = e; }));
  EXPECT_EQ(DragDropAt(target->ClientToScreen({5, 5})), DROPEFFECT_NONE);
  EXPECT_EQ(result, DROPEFFECT_NONE);
  EXPECT_EQ(target->dropped, 0u);

  target->answer = DROPEFFECT_COPY;
  EXPECT_TRUE(BeginDrag({source, 1, 2, {}}, DROPEFFECT_COPY, [&](unsigned e) { result = e + 10; }));
  DragMoveTo(target->ClientToScreen({5, 5}));
  QTest::keyClick(&top, Qt::Key_Escape);
  EXPECT_FALSE(IsDragging());
  EXPECT_EQ(result, 10u);
  EXPECT_EQ(target->log.back(), "leave");
  EXPECT_EQ(target->dropped, 0u);
}

// Draws every entry as a coloured bar and records the states it was asked to draw.
class BarDrawer : public MenuDrawer {
 public:
  std::map<UINT, unsigned> states;
  int measured = 0;
  Size Measure(const MenuEntry& e) override {
    ++measured;
    return (e.flags & MF_SEPARATOR) ? Size{120, 6} : Size{120, 22};
  }
  void Draw(Painter& p, const MenuEntry& e, const Rect& r, unsigned state) override {
    states[e.id] = state;
    p.FillRect(r, (e.flags & MF_SEPARATOR) ? 0x000000 : (state & ODS_GRAYED) ? 0x808080 : 0xFF9966);
  }
};

TEST(Menus, OwnerDrawnEntriesAreMeasuredAndDrawnWithTheirStates) {
  PopupMenu menu;
  BarDrawer drawer;
  menu.SetDrawer(&drawer);
  menu.Append(MF_STRING, 32779, "Normal Screen");
  menu.Append(MF_CHECKED, 32768, "Lock Full Screen");
  menu.AppendSeparator();
  menu.Append(MF_GRAYED, 32777, "Stop REC.");
  auto q = menu.BuildQMenu();
  q->adjustSize();
  const QImage img = q->grab().toImage();
  EXPECT_GE(drawer.measured, 4);
  EXPECT_EQ(drawer.states.at(32768) & ODS_CHECKED, ODS_CHECKED);
  EXPECT_EQ(drawer.states.at(32777) & ODS_GRAYED, ODS_GRAYED);
  EXPECT_EQ(drawer.states.at(32779) & (ODS_GRAYED | ODS_CHECKED), 0u);
  // Height follows the drawer's measures: three entries and a separator.
  EXPECT_NEAR(img.height(), 3 * 22 + 6, 6);
  EXPECT_EQ(img.pixelColor(60, 10), QColor(0x66, 0x99, 0xFF));
}

class CommandSink : public Window {
 public:
  std::vector<int> commands;

 protected:
  void OnCommand(int id, int, HWND) override { commands.push_back(id); }
};

TEST(Menus, ChoiceGoesToTheOwnerUnlessReturned) {
  CommandSink owner;
  PopupMenu menu;
  menu.Append(MF_STRING, 32800, "Manager Sys. Setting");
  auto* sub = new PopupMenu;
  sub->Append(MF_CHECKED, 32769, "Server");
  menu.AppendPopup(MF_STRING, sub, " Caption ");
  EXPECT_TRUE(menu.CheckItem(32800, true));
  EXPECT_FALSE(menu.CheckItem(1, true));
  Point shownAt;
  SetMenuChooser([&](const PopupMenu& m, Point p) -> UINT {
    shownAt = p;
    return m.Entries().front().id;
  });
  EXPECT_EQ(menu.Track({300, 200}, &owner, TPM_RETURNCMD), 32800u);
  DispatchPending();
  EXPECT_TRUE(owner.commands.empty());
  EXPECT_EQ(menu.Track({300, 200}, &owner), 32800u);
  DispatchPending();
  EXPECT_EQ(owner.commands, std::vector<int>{32800});
  EXPECT_EQ(shownAt, (Point{300, 200}));
  SetMenuChooser(nullptr);
}

TEST(MessageBoxes, GoThroughTheInstalledPrompter) {
  struct Fake : Prompter {
    std::string text, caption;
    unsigned flags = 0;
    int Ask(Window*, const std::string& t, const std::string& c, unsigned f) override {
      text = t;
      caption = c;
      flags = f;
      return IDNO;
    }
  } fake;
  SetPrompter(&fake);
  EXPECT_EQ(MessageBox(nullptr, "Screens are full!", "Warning", MB_OK | MB_ICONWARNING), IDNO);
  SetPrompter(nullptr);
  EXPECT_EQ(fake.text, "Screens are full!");
  EXPECT_EQ(fake.caption, "Warning");
  EXPECT_EQ(fake.flags, MB_ICONWARNING);
}

TEST(Monitors, StableIdsNearestMonitorAndFullScreen) {
  const auto all = Monitors();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(Monitors().front().id, all.front().id);
  EXPECT_TRUE(all.front().primary);
  EXPECT_FALSE(all.front().workArea.IsEmpty());
  const MonitorInfo far = MonitorFromPoint({100000, -5000});
  EXPECT_EQ(far.id, all.front().id);
  EXPECT_FALSE(MonitorById(0xFFFF).has_value());
  EXPECT_EQ(VirtualScreen().Width(), all.front().bounds.Width());

  Window w;
  w.MoveWindow(10, 10, 100, 80);
  w.show();
  ASSERT_TRUE(ShowFullScreen(&w, all.front().id));
  EXPECT_EQ(w.WindowRect(), all.front().bounds);
  EXPECT_EQ(MonitorOfWindow(&w).id, all.front().id);
  EXPECT_FALSE(ShowFullScreen(&w, 0xFFFF));
  EndFullScreen(&w, Rect::FromXYWH(10, 10, 100, 80));
  EXPECT_EQ(w.WindowRect().Width(), 100);
}

class KeyLog : public Window {
 public:
  std::vector<unsigned> keys;

 protected:
  void OnKeyDown(unsigned vk) override { keys.push_back(vk); }
};

TEST(KeyFilters, SeeKeysFirstAndMaySwallowThem) {
  KeyLog w;
  w.show();
  w.setFocus();
  std::vector<unsigned> filtered;
  const KeyFilterId id = InstallKeyFilter([&](UINT msg, unsigned vk, Window* target) {
    if (msg != WM_KEYDOWN) return false;
    filtered.push_back(vk);
    EXPECT_EQ(target, &w);
    return vk == 'F';  // swallowed
  });
  QTest::keyClick(&w, Qt::Key_F);
  QTest::keyClick(&w, Qt::Key_Up);
  RemoveKeyFilter(id);
  QTest::keyClick(&w, Qt::Key_F);
  EXPECT_EQ(filtered, (std::vector<unsigned>{'F', VK_UP}));
  EXPECT_EQ(w.keys, (std::vector<unsigned>{VK_UP, 'F'}));
}

// A held key as the X server's auto-repeat delivers it: press, then (release, press) pairs
// marked as repeats, then the last release.
void HoldKey(QWidget* w, Qt::Key key, int repeats) {
  QKeyEvent first(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &first);
  for (int i = 0; i < repeats; ++i) {
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w, &up);
    QApplication::sendEvent(w, &down);
  }
  QKeyEvent last(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &last);
}

class KeyUpLog : public KeyLog {
 public:
  std::vector<unsigned> ups;

 protected:
  void OnKeyUp(unsigned vk) override { ups.push_back(vk); }
};

TEST(KeyFilters, AHeldKeyRepeatsMarkedKeyDownsAndEndsWithOneKeyUp) {
  KeyUpLog w;
  w.show();
  w.setFocus();
  std::vector<std::pair<UINT, bool>> seen;
  const KeyFilterId id = InstallKeyEventFilter([&](const KeyEvent& k) {
    EXPECT_EQ(k.vk, VK_F1 + 1);
    seen.emplace_back(k.msg, k.repeat);
    return false;
  });
  HoldKey(&w, Qt::Key_F2, 3);
  RemoveKeyFilter(id);
  const std::vector<std::pair<UINT, bool>> want = {
      {WM_KEYDOWN, false}, {WM_KEYDOWN, true}, {WM_KEYDOWN, true}, {WM_KEYDOWN, true}, {WM_KEYUP, false}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(w.keys.size(), 4u);  // the window sees the same: four downs, one up
  EXPECT_EQ(w.ups, std::vector<unsigned>{VK_F1 + 1});
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

class SideBarDrawer : public BarDrawer {
 public:
  int SideBarWidth() const override { return 20; }
  void DrawSideBar(Painter& p, const Rect& r) override {
    p.GradientBands(r, 0xC00000, 0x000000, 256, GradientDirection::BottomToTop);
  }
};

TEST(Menus, SideBarRunsDownTheLeftBesideTheEntries) {
  PopupMenu menu;
  SideBarDrawer drawer;
  menu.SetDrawer(&drawer);
  menu.Append(MF_STRING, 1, "One");
  menu.Append(MF_STRING, 2, "Two");
  auto q = menu.BuildQMenu();
  q->adjustSize();
  const QImage img = q->grab().toImage();
  const QColor bottom = img.pixelColor(8, img.height() - 3), top = img.pixelColor(8, 2);
  EXPECT_GT(bottom.blue(), 150);  // the start colour at the bottom
  EXPECT_LT(top.blue(), 40);
  EXPECT_EQ(img.pixelColor(60, 10), QColor(0x66, 0x99, 0xFF));  // entries sit right of it
  EXPECT_GE(img.width(), 20 + 120);
}

TEST(Keys, NamesForShortcutTexts) {
  EXPECT_EQ(KeyName(VK_F1 + 4), "F5");
  EXPECT_EQ(KeyName('S'), "S");
  EXPECT_EQ(KeyName(VK_DELETE), "Del");
  EXPECT_EQ(KeyName(0xE9), "");
}

TEST(Bitmaps, SilhouetteAndTransparencyAndCells) {
  const Bitmap strip = Bitmap::FromResource(5);  // 8 x 4, red top-left pixel
  const Bitmap cell = strip.Cell(1, 4);
  EXPECT_EQ(cell.Width(), 4);
  EXPECT_EQ(cell.PixelAt(0, 0), 0x00FF00u);
  EXPECT_TRUE(strip.Cell(2, 4).IsNull());
  const Bitmap holes = strip.WithTransparentColour(0x00FF00);
  EXPECT_EQ(holes.image().pixelColor(1, 1).alpha(), 0);
  EXPECT_EQ(holes.image().pixelColor(0, 0).alpha(), 255);
  const Bitmap mask = holes.Silhouette(0x808080);
  EXPECT_EQ(mask.PixelAt(0, 0), 0x808080u);
  EXPECT_EQ(mask.image().pixelColor(1, 1).alpha(), 0);
  const std::uint32_t px[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  const Bitmap fromPixels = Bitmap::FromArgb32(2, 2, px, 2);
  EXPECT_EQ(fromPixels.PixelAt(0, 0), 0x0000FFu);  // 0xAARRGGBB red -> COLORREF red
  EXPECT_EQ(fromPixels.PixelAt(0, 1), 0xFF0000u);
  EXPECT_TRUE(Bitmap::FromArgb32(2, 2, px, 1).IsNull());
}

}  // namespace
}  // namespace ui

#include <QGuiApplication>
#include <QScreen>

#include "ui/display_notify.h"

namespace ui {
namespace {

TEST(DisplayChanges, AScreenOfANewSizeIsPostedToTheWindow) {
  std::vector<UINT> got;
  HWND w = CreateMessageWindow([&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    got.push_back(m);
    return 0;
  });
  PostDisplayChanges(w);
  QScreen* s = QGuiApplication::primaryScreen();
  ASSERT_NE(s, nullptr);
  emit s->geometryChanged(QRect(0, 0, 1920, 1080));  // what the platform raises on a new mode
  DispatchPending();
  EXPECT_EQ(got, std::vector<UINT>{WM_DISPLAYCHANGE});
  EXPECT_TRUE(DestroyWindow(w));
}

}  // namespace
}  // namespace ui
