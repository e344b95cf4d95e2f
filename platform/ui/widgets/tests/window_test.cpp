#include "ui/window.h"

#include <QPaintEvent>
#include <QTest>

#include <thread>

#include <gtest/gtest.h>

#include "ui/clock.h"
#include "ui/messaging.h"
#include "ui/painter.h"
#include "ui/window_hooks.h"

namespace ui {
namespace {

// Records every handler call as a short line.
class Probe : public Window {
 public:
  using Window::Window;
  std::vector<std::string> log;
  int paints = 0;

 protected:
  void OnCreate() override { log.push_back("create"); }
  void OnDestroy() override { log.push_back("destroy " + std::to_string(id())); }
  void OnPaint(Painter& p) override {
    ++paints;
    p.FillRect(ClientRect(), 0x0000FF);
  }
  void OnTimer(std::uint32_t t) override { log.push_back("timer " + std::to_string(t)); }
  void OnLButtonDown(WPARAM k, Point p) override { log.push_back(Pt("down", p) + ((k & MK_LBUTTON) ? " L" : "")); }
  void OnLButtonUp(WPARAM, Point p) override { log.push_back(Pt("up", p)); }
  void OnLButtonDblClk(WPARAM, Point p) override { log.push_back(Pt("dbl", p)); }
  void OnMouseLeave() override { log.push_back("leave"); }
  void OnKeyDown(unsigned vk) override { log.push_back("key " + std::to_string(vk)); }
  LRESULT OnMessage(UINT m, WPARAM w, LPARAM) override {
    log.push_back("msg " + std::to_string(m - WM_USER) + " " + std::to_string(w));
    return 5;
  }

 private:
  static std::string Pt(const char* what, Point p) {
    return std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
  }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top.MoveWindow(100, 100, 200, 150);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
  }
  Probe top;
};

TEST_F(WindowTest, RealInputAndPostedMessagesReachTheSameHandlers) {
  top.log.clear();
  QTest::mouseClick(&top, Qt::LeftButton, {}, QPoint(10, 20));
  EXPECT_TRUE(top.Post(WM_LBUTTONUP, 0, PointToLParam(-3, 7)));  // what a "press this button" post does
  EXPECT_EQ(top.Send(WM_USER + 1200, 1073, 0), 5);
  DispatchPending();
  EXPECT_EQ(top.log, (std::vector<std::string>{"down 10,20 L", "up 10,20", "msg 1200 1073", "up -3,7"}));
  top.log.clear();
  QTest::mouseDClick(&top, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_NE(std::find(top.log.begin(), top.log.end(), "dbl 4,4"), top.log.end());
  QTest::keyClick(&top, Qt::Key_F2);
  EXPECT_EQ(top.log.back(), "key 113");
}

TEST_F(WindowTest, HookSubclassesRealInput) {
  top.log.clear();
  int seen = 0;
  const HookId id = HookWindow(top.hwnd(), [&](HWND, UINT m, WPARAM w, LPARAM l, const NextHandler& next) -> LRESULT {
    if (m == WM_LBUTTONDOWN) {
      ++seen;
      return 0;  // swallowed: the window never sees the press
    }
    return next(m, w, l);
  });
  QTest::mouseClick(&top, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(top.log, std::vector<std::string>{"up 5,5"});
  EXPECT_TRUE(UnhookWindow(top.hwnd(), id));
}

TEST_F(WindowTest, MouseLeaveComesOnlyWhenAsked) {
  top.log.clear();
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&top, &leave);
  EXPECT_TRUE(top.log.empty());
  top.TrackMouseLeave();
  QApplication::sendEvent(&top, &leave);
  QApplication::sendEvent(&top, &leave);
  EXPECT_EQ(top.log, std::vector<std::string>{"leave"});
}

TEST_F(WindowTest, TimersRunOnTheTestClock) {
  ManualClock clock(0);
  SetClock(&clock);
  top.log.clear();
  EXPECT_TRUE(top.SetTimer(1, 10));
  EXPECT_TRUE(top.SetTimer(2, 25));
  clock.Advance(50);
  EXPECT_TRUE(top.KillTimer(1));
  EXPECT_TRUE(top.KillTimer(2));
  SetClock(nullptr);
  EXPECT_EQ(top.log,
            (std::vector<std::string>{"timer 1", "timer 1", "timer 2", "timer 1", "timer 1", "timer 1", "timer 2"}));
}

TEST_F(WindowTest, UpdateNowPaintsAtOnceOutsideAPaintEvent) {
  const int before = top.paints;
  top.UpdateNow();
  EXPECT_EQ(top.paints, before + 1);
  EXPECT_EQ(top.grab().toImage().pixelColor(50, 50), QColor(255, 0, 0));
}

TEST_F(WindowTest, DestroyReachesParentThenChildrenAndKillsTheHandles) {
  auto* child = new Probe(&top, 7);
  std::vector<std::string> order;
  const HWND parentHandle = top.hwnd(), childHandle = child->hwnd();
  EXPECT_EQ(Window::FromHandle(childHandle), child);
  top.log.clear();
  top.Destroy();
  EXPECT_EQ(top.log, std::vector<std::string>{"destroy 0"});
  EXPECT_EQ(child->log.back(), "destroy 7");
  EXPECT_FALSE(IsWindow(parentHandle));
  EXPECT_FALSE(IsWindow(childHandle));
  EXPECT_EQ(Window::FromHandle(childHandle), nullptr);
  EXPECT_FALSE(PostMessage(parentHandle, WM_USER, 0, 0));
}

TEST_F(WindowTest, WindowUnderAPointIsTheDeepestVisibleChild) {
  auto* child = new Probe(&top, 3);
  child->MoveWindow(20, 20, 50, 40);
  child->show();
  const Point inChild = top.ClientToScreen({30, 30});
  const Point inTop = top.ClientToScreen({150, 120});
  EXPECT_EQ(WindowFromPoint(inChild), child);
  EXPECT_EQ(WindowFromPoint(inTop), &top);
  EXPECT_EQ(TopLevelWindowFromPoint(inChild), &top);
  EXPECT_EQ(child->ScreenToClient(inChild), (Point{10, 10}));
  child->ShowWindow(false);
  EXPECT_EQ(WindowFromPoint(inChild), &top);
}

}  // namespace
}  // namespace ui

#include "ui/cursors.h"

namespace ui {
namespace {

TEST(MainWindow, IsKnownByHandleFromAnyThreadAndForgottenWithTheWindow) {
  HWND seenFromWorker = kNoWindow;
  {
    Window main;
    SetMainWindow(&main);
    std::thread([&] { seenFromWorker = MainWindowHandle(); }).join();
    EXPECT_EQ(seenFromWorker, main.hwnd());
    EXPECT_EQ(MainWindow(), &main);
  }
  EXPECT_EQ(MainWindow(), nullptr);  // the handle died with the window
  EXPECT_EQ(PumpMessages(MainWindowHandle()), 1);
  SetMainWindow(nullptr);
}

TEST(Cursors, WindowShapeAndWaitCursorWhileBusy) {
  Window w;
  SetWindowCursor(&w, Cursor::Cross);
  EXPECT_EQ(w.cursor().shape(), Qt::CrossCursor);
  {
    WaitCursor busy;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Painting, PartialRepaintNowPaintsOnlyThatPart) {
  class Counter : public Window {
   public:
    std::vector<QRect> regions;

   protected:
    void paintEvent(QPaintEvent* e) override {
      regions.push_back(e->rect());
      Window::paintEvent(e);
    }
  } w;
  w.resize(100, 30);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.regions.clear();
  w.UpdateNow(Rect{80, 0, 100, 30});
  ASSERT_EQ(w.regions.size(), 1u);
  EXPECT_EQ(w.regions[0], QRect(80, 0, 20, 30));
}

}  // namespace
}  // namespace ui

#include <QStyle>
#include <QToolTip>

#include "ui/message_loop.h"
#include "ui/system_look.h"
#include "ui/value_controls.h"

namespace ui {
namespace {

TEST(Painting, EraseFillsTheBackgroundColourOnlyWhileOneIsSet) {
  Window w;
  w.resize(40, 20);
  w.SetBackgroundColor(0x00FF00);
  EXPECT_EQ(w.grab().toImage().pixelColor(5, 5), QColor(0, 255, 0));
  w.ClearBackgroundColor();
  EXPECT_NE(w.grab().toImage().pixelColor(5, 5), QColor(0, 255, 0));
}

TEST(ToolTips, DelayHoverTextAndATrackingTipAtAPoint) {
  SetToolTipDelay(160);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 160);
  Window owner;
  owner.show();
  SetToolTip(&owner, "Snap Shot");
  EXPECT_EQ(owner.toolTip(), QStringLiteral("Snap Shot"));
  ShowToolTipAt({200, 150}, "Server Info.", "IP : 192.168.0.10\nPort : 9000", &owner);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Server Info.")));
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Port : 9000")));
  HideToolTip();
  EXPECT_TRUE(RunMessagesUntil([] { return !QToolTip::isVisible(); }, 2000));
  ApplyFixedLook();
}

}  // namespace
}  // namespace ui
