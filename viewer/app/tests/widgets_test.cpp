// The viewer's widgets under Qt's offscreen platform: picture buttons, the speed bar's
// questions to its parent, the slider's pointer notices, the calendar and its edit, the logo.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "ui/keys.h"
#include "ui/messaging.h"
#include "viewer/app/bitmap_state_button.h"
#include "viewer/app/calendar_ctrl.h"
#include "viewer/app/notify_slider_ctrl.h"
#include "viewer/app/position_bar_window.h"
#include "viewer/app/viewer_logo.h"
#include "viewer/app/viewer_messages.h"

namespace viewer::app {
namespace {

class Parent : public ui::Window {
 public:
  std::vector<std::pair<ui::UINT, ui::WPARAM>> got;
  std::vector<int> dates;
  long reply = 0;

 protected:
  ui::LRESULT OnMessage(ui::UINT m, ui::WPARAM wp, ui::LPARAM) override {
    got.emplace_back(m, wp);
    return m == WM_POSITION_BAR ? reply : 0;
  }
  ui::LRESULT OnNotify(int, const ui::NotifyInfo& n) override {
    if (n.code == viewer::kCalendarSelChange) dates.push_back(n.id);
    return 0;
  }
};

struct Shown {
  Parent parent;
  Shown() {
    parent.MoveWindow(0, 0, 400, 300);
    parent.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
  }
  void pump() {
    ui::DispatchPending();
    QApplication::processEvents();
  }
};

TEST(ViewerWidgets, PictureButtonsPostTheirReleaseAndKeepTheHeldPicture) {
  Shown s;
  CBitmapStateButton b(&s.parent, IDC_REWIND);
  EXPECT_EQ(b.LoadBitmaps(157, -1, 158, -1), 1);
  EXPECT_EQ(b.width(), 34);  // the picture's own size
  b.show();
  b.ShowNormal();
  EXPECT_EQ(b.shownPicture(), 1);
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(b.shownPicture(), 3);
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
  s.pump();
  ASSERT_EQ(s.parent.got.size(), 1u);
  EXPECT_EQ(s.parent.got[0], std::make_pair(WM_BITMAP_BUTTON_CLICKED, ui::WPARAM(IDC_REWIND)));
  // Held down: the down picture stays while the pointer moves over it and after it leaves.
  b.SetState(1);
  QTest::mouseMove(&b, QPoint(8, 8));
  EXPECT_EQ(b.shownPicture(), 3);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&b, &leave);
  EXPECT_EQ(b.shownPicture(), 3);
  EXPECT_EQ(b.SetState(0), 1);
  b.Enable(false);
  EXPECT_EQ(b.shownPicture(), 4);
  EXPECT_FALSE(b.isEnabled());
}

TEST(ViewerWidgets, ThePlayButtonTellsItsParentThePointerLeft) {
  Shown s;
  CBitmapStateButton play(&s.parent, IDC_PLAY);
  play.LoadBitmaps(153, -1, 154, -1);
  play.show();
  QTest::mouseMove(&play, QPoint(3, 3));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&play, &leave);
  s.pump();
  ASSERT_FALSE(s.parent.got.empty());
  EXPECT_EQ(s.parent.got.back(), std::make_pair(WM_BITMAP_BUTTON_LEAVE, ui::WPARAM(IDC_PLAY)));
}

TEST(ViewerWidgets, TheSpeedBarAsksItsParentAndStepsByTicks) {
  Shown s;
  CPositionBar bar(&s.parent, IDC_SPEED_BAR);
  bar.MoveWindow(0, 0, 129, 17);
  bar.SetRange(0, 25);
  bar.SetTickStep(5);
  bar.SetPos(5);
  bar.show();
  QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(120, 3));
  EXPECT_EQ(bar.GetPos(), 10);
  ASSERT_FALSE(s.parent.got.empty());
  EXPECT_EQ(s.parent.got.back(), std::make_pair(WM_POSITION_BAR, ui::WPARAM(0)));  // sent: no pump needed
  s.parent.reply = 1;  // the parent draws instead: the bar paints no thumb
  EXPECT_FALSE(bar.bar().PaintsThumb());
}

TEST(ViewerWidgets, TheSliderPostsPressReleaseAndDrag) {
  Shown s;
  CNotifySliderCtrl slider(&s.parent, IDC_SCREEN_SLIDER);
  slider.MoveWindow(0, 0, 200, 18);
  slider.SetRange(0, 100);
  slider.show();
  QWidget* inner = slider.inner();
  QTest::mousePress(inner, Qt::LeftButton, {}, QPoint(10, 9));
  QTest::mouseMove(inner, QPoint(30, 9));
  QMouseEvent move(QEvent::MouseMove, QPointF(40, 9), QPointF(inner->mapToGlobal(QPoint(40, 9))), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(inner, &move);
  QTest::mouseRelease(inner, Qt::LeftButton, {}, QPoint(40, 9));
  s.pump();
  std::vector<ui::WPARAM> what;
  for (auto& [m, wp] : s.parent.got)
    if (m == WM_SLIDER_MOUSE) what.push_back(wp);
  ASSERT_GE(what.size(), 3u);
  EXPECT_EQ(what.front(), 0u);
  EXPECT_EQ(what.back(), 1u);
  EXPECT_NE(std::find(what.begin(), what.end(), 2u), what.end());
}

TEST(ViewerWidgets, TheCalendarMovesByKeysAndTellsItsParentOnce) {
  Shown s;
  CCalendarCtrl cal(&s.parent, IDC_CALENDAR);
  cal.MoveWindow(0, 0, 184, 143);
  cal.show();
  cal.SetDate(2024, 1, 31);
  s.parent.dates.clear();
  cal.PressKey(ui::VK_NEXT, false);
  EXPECT_EQ(cal.date().month(), 2);
  EXPECT_EQ(cal.date().day(), 29);
  ASSERT_EQ(s.parent.dates.size(), 1u);
  EXPECT_EQ(s.parent.dates[0], IDC_CALENDAR);
  cal.SetDate(2024, 2, 29);  // the same date again: no notice
  EXPECT_EQ(s.parent.dates.size(), 1u);
  cal.SetMarkedDays(1u << 28);
  EXPECT_EQ(cal.markedDays(), 1u << 28);
  EXPECT_FALSE(cal.SetBorderStyle(7));
  EXPECT_TRUE(cal.SetBorderStyle(9));
}

TEST(ViewerWidgets, TheCalendarsMonthEditShowsItsBoundAndStaysOpen) {
  Shown s;
  CCalendarCtrl cal(&s.parent, IDC_CALENDAR);
  cal.MoveWindow(0, 0, 184, 143);
  cal.show();
  cal.SetDate(2024, 5, 10);
  const viewer::CalendarLayout l = cal.layout();
  const viewer::Box m = l.monthName;
  QTest::mouseClick(&cal, Qt::LeftButton, {}, QPoint((m.left + m.right) / 2, (m.top + m.bottom) / 2));
  CCalendarEdit* edit = cal.edit();
  ASSERT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->rules().kind, viewer::kEditMonth);
  edit->SetText("13");
  QTest::keyClick(edit->inner(), Qt::Key_Return);
  EXPECT_EQ(edit->Text(), "12");
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(cal.date().month(), 5);
  edit->SetText("7");
  QTest::keyClick(edit->inner(), Qt::Key_Return);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(cal.date().month(), 7);
}

TEST(ViewerWidgets, WithoutLogoFileTheLogoIsTheBuiltInPicture) {
  ::setenv("ZPT_PROGRAM_DIR", "/nonexistent-viewer-folder", 1);
  Shown s;
  CViewerLogo logo(&s.parent, IDC_LOGO);
  logo.LoadLogo();
  EXPECT_FALSE(logo.fromFile());
  EXPECT_EQ(logo.WindowRect(), (ui::Rect{22, 9, 22 + 190, 9 + 36}));
}

}  // namespace
}  // namespace viewer::app
