// The skinned buttons: what each reports to the main window and which picture it shows, by
// tables of input sequences; hold buttons end every start with one stop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>

#include "manager/ui/audio_image_button.h"
#include "manager/ui/hold_button.h"
#include "manager/ui/image_radio_static.h"
#include "manager/ui/mute_image_button.h"
#include "manager/ui/notify_button.h"
#include "manager/ui/switch_image_button.h"
#include "manager/ui/text_button.h"
#include "notify_recorder.h"
#include "ui/buttons.h"
#include "ui/message_loop.h"
#include "ui/messaging.h"

namespace mgr {
namespace {

using testing::FakeMainState;
using testing::Notice;
using testing::Pt;
using testing::RecordingMainWindow;

constexpr ui::WPARAM L = ui::MK_LBUTTON;

class ButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel.MoveWindow(100, 100, 300, 200);
    panel.show();
  }
  Notice Hold(int id, std::uint32_t v) {
    return {WM_CTRL_HOLD, static_cast<ui::WPARAM>(id), static_cast<ui::LPARAM>(v)};
  }
  Notice Clicked(int id, ui::LPARAM v = 0) { return {WM_CTRL_CLICKED, static_cast<ui::WPARAM>(id), v}; }

  RecordingMainWindow main;
  FakeMainState state;
  ui::Window panel;
};

// --- hold buttons ---

struct HoldCase {
  const char* name;
  bool tracking;
  bool movement;
  std::function<void(CHoldButton&, ui::Window& panel)> input;
  int holds;
  int clicks;
};

TEST_F(ButtonsTest, HoldButtonStartsAtThePressAndStopsAsItsKindSays) {
  const HoldCase cases[] = {
      {"release inside", false, false,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
       },
       1, 1},
      {"release on the edge", false, false,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(40, 30));
       },
       1, 1},
      {"plain: release outside sends nothing", false, false,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(90, 5));
       },
       1, 0},
      {"movement: release outside stops", false, true,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(90, 5));
       },
       1, 1},
      {"movement: capture taken", false, true,
       [](CHoldButton& b, ui::Window& panel) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         panel.SetCapture();
         panel.ReleaseCapture();
         b.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
       },
       1, 1},
      {"movement: disabled", false, true,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.EnableWindow(false);
         b.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
       },
       1, 1},
      {"movement: hidden", false, true,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.ShowWindow(false);
       },
       1, 1},
      {"movement: focus taken", false, true,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.Send(ui::WM_KILLFOCUS, 0, 0);
         b.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
       },
       1, 1},
      {"movement: double click", false, true,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
         b.Send(ui::WM_LBUTTONDBLCLK, L, Pt(5, 5));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
       },
       1, 1},
      {"plain: double click stops again", false, false,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
         b.Send(ui::WM_LBUTTONDBLCLK, L, Pt(5, 5));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
       },
       1, 3},
      {"tracking: out at once stops, back in starts", true, false,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.Send(ui::WM_MOUSEMOVE, L, Pt(80, 5));
         b.Send(ui::WM_MOUSEMOVE, L, Pt(90, 5));
         b.Send(ui::WM_MOUSEMOVE, L, Pt(10, 10));
         b.Send(ui::WM_MOUSEMOVE, L, Pt(12, 10));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(12, 10));
       },
       2, 2},
      {"tracking movement: out, release outside", true, true,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.Send(ui::WM_MOUSEMOVE, L, Pt(7, 5));
         b.Send(ui::WM_MOUSEMOVE, L, Pt(80, 5));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(80, 5));
       },
       1, 1},
      {"tracking: moves with another button held are ignored", true, true,
       [](CHoldButton& b, ui::Window&) {
         b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
         b.Send(ui::WM_MOUSEMOVE, L | ui::MK_SHIFT, Pt(80, 5));
         b.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
       },
       1, 1},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* b = new CHoldButton(&panel, 1043, c.tracking);
    b->SetMovement(c.movement);
    b->SetPtzMove(5, -3, 0);
    b->MoveWindow(10, 10, 40, 30);
    b->show();
    main.Take();
    c.input(*b, panel);
    int holds = 0, clicks = 0;
    for (const Notice& n : main.Take()) {
      if (n == Hold(1043, 0x0000FD05)) ++holds;
      else if (n == Clicked(1043)) ++clicks;
      else ADD_FAILURE() << n;
    }
    EXPECT_EQ(holds, c.holds);
    EXPECT_EQ(clicks, c.clicks);
    delete b;
  }
}

TEST_F(ButtonsTest, AMovementButtonDestroyedWhileHeldStops) {
  auto* b = new CHoldButton(&panel, 1044, false);
  b->SetMovement(true);
  b->SetPtzValue(-1);
  b->show();
  b->Send(ui::WM_LBUTTONDOWN, L, Pt(1, 1));
  EXPECT_TRUE(b->IsHolding());
  delete b;
  EXPECT_EQ(main.Take(), (std::vector<Notice>{Hold(1044, 0xFFFFFFFFu), Clicked(1044)}));
}

TEST_F(ButtonsTest, EachHoldButtonKeepsItsOwnState) {
  CHoldButton a(&panel, 1, true), b(&panel, 2, true);
  a.SetMovement(true);
  b.SetMovement(true);
  a.MoveWindow(0, 0, 40, 30);
  b.MoveWindow(50, 0, 40, 30);
  a.show();
  b.show();
  EXPECT_EQ(a.MoveValue(), 40u);  // a new button's move value
  // a is pressed, wanders and comes back, released inside: its flag is left set.
  a.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
  a.Send(ui::WM_MOUSEMOVE, L, Pt(6, 6));
  a.Send(ui::WM_LBUTTONUP, 0, Pt(6, 6));
  // b pressed and dragged straight out must still stop, and start again when back.
  b.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
  b.Send(ui::WM_MOUSEMOVE, L, Pt(-20, 5));
  b.Send(ui::WM_MOUSEMOVE, L, Pt(10, 10));
  b.Send(ui::WM_LBUTTONUP, 0, Pt(10, 10));
  EXPECT_EQ(main.Take(),
            (std::vector<Notice>{Hold(1, 40), Clicked(1), Hold(2, 40), Clicked(2), Hold(2, 40), Clicked(2)}));
}

TEST_F(ButtonsTest, HoldButtonPicturesFollowItsState) {
  CHoldButton b(&panel, 3, false);
  b.SetBitmaps(ui::Bitmap::Solid(20, 20, 0x0000FF), ui::Bitmap::Solid(20, 20, 0x00FF00), {},
               ui::Bitmap::Solid(20, 20, 0x808080));
  b.MoveWindow(0, 0, 20, 20);
  b.show();
  auto shown = [&] { return b.ShownPicture().PixelAt(1, 1); };
  EXPECT_EQ(shown(), 0x0000FFu);
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(shown(), 0x00FF00u);
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(shown(), 0x0000FFu);
  b.EnableWindow(false);
  EXPECT_EQ(shown(), 0x808080u);
  EXPECT_EQ(main.Take(), (std::vector<Notice>{Hold(3, 40), Clicked(3)}));  // real input, same notices
  EXPECT_FALSE(b.LoadBitmaps(9999));                                       // the test program carries no such resource
}

// --- picture buttons ---

struct Pictures {
  ui::Bitmap normal = ui::Bitmap::Solid(10, 10, 0x000001);
  ui::Bitmap pressed = ui::Bitmap::Solid(10, 10, 0x000002);
  ui::Bitmap second = ui::Bitmap::Solid(10, 10, 0x000003);
};

enum Shown { kNormal = 1, kPressed = 2, kSecond = 3 };

template <class B>
int ShownOf(const B& b) {
  return static_cast<int>(b.ShownPicture().PixelAt(0, 0));
}

TEST_F(ButtonsTest, ImageButtonKindsByAudioDeviceAndSwitches) {
  Pictures pics;
  struct Case {
    const char* name;
    bool audio, caption, microphone, mute;
    std::function<CImageButton*(ui::Window*)> make;
    // picture after press, after release, after leave; notices of press+release, of a right release
    int afterPress, afterRelease, afterLeave;
    bool clicks, rclicks;
  } cases[] = {
      {"plain", false, false, false, false, [](ui::Window* p) { return new CImageButton(p, 1061); }, kPressed, kPressed,
       kPressed, true, false},
      {"caption on", false, true, false, false, [](ui::Window* p) { return new CSwitchImageButton(p, 1036); }, kPressed,
       kNormal, kSecond, true, false},
      {"caption off", false, false, false, false, [](ui::Window* p) { return new CSwitchImageButton(p, 1036); },
       kPressed, kSecond, kNormal, true, false},
      {"microphone without audio", false, false, true, false,
       [](ui::Window* p) { return new CAudioImageButton(p, 1071); }, kNormal, kNormal, kNormal, false, true},
      {"microphone on", true, false, true, false, [](ui::Window* p) { return new CAudioImageButton(p, 1071); },
       kPressed, kPressed, kSecond, true, true},
      {"microphone off", true, false, false, false, [](ui::Window* p) { return new CAudioImageButton(p, 1071); },
       kPressed, kPressed, kNormal, true, true},
      {"speaker without audio", false, false, false, false, [](ui::Window* p) { return new CMuteImageButton(p, 1070); },
       kNormal, kNormal, kNormal, false, false},
      {"speaker muted", true, false, false, true, [](ui::Window* p) { return new CMuteImageButton(p, 1070); }, kPressed,
       kNormal, kNormal, true, false},
      {"speaker on", true, false, false, false, [](ui::Window* p) { return new CMuteImageButton(p, 1070); }, kPressed,
       kSecond, kSecond, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.audio = c.audio;
    state.caption = c.caption;
    state.microphone = c.microphone;
    state.mute = c.mute;
    CImageButton* b = c.make(&panel);
    b->SetBitmaps(pics.normal, pics.pressed, pics.second);
    b->MoveWindow(0, 0, 10, 10);
    b->show();
    main.Take();
    b->Send(ui::WM_LBUTTONDOWN, L, Pt(2, 2));
    EXPECT_EQ(ShownOf(*b), c.afterPress);
    b->Send(ui::WM_LBUTTONUP, 0, Pt(2, 2));
    EXPECT_EQ(ShownOf(*b), c.afterRelease);
    b->Send(ui::WM_MOUSELEAVE);
    EXPECT_EQ(ShownOf(*b), c.afterLeave);
    std::vector<Notice> expected;
    if (c.clicks) expected.push_back(Clicked(b->id(), ControlParam(b)));
    EXPECT_EQ(main.Take(), expected);
    b->Send(ui::WM_RBUTTONUP, 0, Pt(2, 2));
    expected.clear();
    if (c.rclicks) expected.push_back({WM_CTRL_RCLICKED, static_cast<ui::WPARAM>(b->id()), ControlParam(b)});
    EXPECT_EQ(main.Take(), expected);
    delete b;
  }
  CMuteImageButton m(&panel, 1070);
  m.SetBitmaps(pics.normal, pics.pressed, pics.second, 1);
  EXPECT_EQ(ShownOf(m), kSecond);
  EXPECT_FALSE(m.LoadBitmaps(9997, 9998, 9999, 0));
}

TEST_F(ButtonsTest, NotifyButtonReportsThePressBeforeItGoesDown) {
  CNotifyButton b(&panel, 1501, "\nReconnecting Server ......\nClick here to Cancel");
  b.MoveWindow(0, 0, 120, 60);
  b.show();
  bool downAtNotice = true;
  main.onNotice = [&](const Notice&) { downAtNotice = b.IsPushed(); };
  QTest::mousePress(b.inner(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_FALSE(downAtNotice);
  EXPECT_TRUE(b.IsPushed());  // the default processing still ran
  QTest::mouseRelease(b.inner(), Qt::LeftButton, {}, QPoint(10, 10));
  main.onNotice = nullptr;
  EXPECT_EQ(main.Take(), (std::vector<Notice>{{WM_CTRL_LBUTTONDOWN, 1501, ControlParam(&b)}}));
}

// --- text cells ---

TEST_F(ButtonsTest, TextCellLooksAndNotices) {
  CTextButton t(&panel, 6119);
  t.SetPosition(10, 10, 80, 20);
  t.SetText("CH 1");
  t.show();
  QCursor::setPos(t.ClientToScreen({200, 200}).x, t.ClientToScreen({200, 200}).y);
  EXPECT_EQ(t.CurrentLook(), CTextButton::Look::Normal);
  // Hover: one notice however often the pointer moves; the timer ends it once the pointer left.
  QCursor::setPos(t.ClientToScreen({5, 5}).x, t.ClientToScreen({5, 5}).y);
  t.Send(ui::WM_MOUSEMOVE, 0, Pt(5, 5));
  t.Send(ui::WM_MOUSEMOVE, 0, Pt(6, 5));
  EXPECT_TRUE(t.IsHovering());
  EXPECT_EQ(t.CurrentLook(), CTextButton::Look::Hover);
  t.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
  EXPECT_TRUE(t.IsPressed());
  t.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
  EXPECT_EQ(main.Take(), (std::vector<Notice>{{WM_CTRL_HOVER, 6119, 0}, Clicked(6119)}));
  QCursor::setPos(0, 0);
  EXPECT_TRUE(ui::RunMessagesUntil([&] { return !t.IsHovering(); }, 2000));

  // Checked: the look never changes with the pointer.
  t.SetChecked(true);
  QCursor::setPos(t.ClientToScreen({5, 5}).x, t.ClientToScreen({5, 5}).y);
  EXPECT_EQ(t.CurrentLook(), CTextButton::Look::Checked);
  QCursor::setPos(0, 0);
  EXPECT_EQ(t.CurrentLook(), CTextButton::Look::Checked);
  const QImage checkedShot = t.grab().toImage();
  EXPECT_EQ(checkedShot.pixelColor(3, 3), ui::ToQColor(CTextButton::kCheckedFaceColour));
  EXPECT_EQ(checkedShot.pixelColor(0, 0), ui::ToQColor(CTextButton::kHoverFrameColour));

  // Disabled: nothing is sent; a system enable still clears the pressed flag.
  t.SetChecked(false);
  t.Send(ui::WM_LBUTTONDOWN, L, Pt(5, 5));
  t.SetDisabled(true);
  EXPECT_TRUE(t.IsPressed());
  t.Send(ui::WM_LBUTTONUP, 0, Pt(5, 5));
  t.Send(ui::WM_MOUSEMOVE, 0, Pt(5, 5));
  EXPECT_TRUE(main.Take().empty());
  EXPECT_EQ(t.CurrentLook(), CTextButton::Look::Normal);
  const QImage disabledShot = t.grab().toImage();
  EXPECT_EQ(disabledShot.pixelColor(0, 0), ui::ToQColor(CTextButton::kFrameColour));
  EXPECT_EQ(disabledShot.pixelColor(3, 3), ui::ToQColor(0xEDEDED));
  t.Send(ui::WM_ENABLE, 0, 0);
  EXPECT_FALSE(t.IsPressed());
  EXPECT_FALSE(t.IsCellEnabled());
  t.Send(ui::WM_ENABLE, 1, 0);
  EXPECT_TRUE(t.IsCellEnabled());
}

// --- picture statics ---

TEST_F(ButtonsTest, ImageStaticClicksOnlyWhileUnchecked) {
  CImageStatic s(&panel, 1030);
  s.SetImages(ui::Bitmap::Solid(10, 10, 1), ui::Bitmap::Solid(10, 10, 4), ui::Bitmap::Solid(10, 10, 2), {},
              ui::Bitmap::Solid(10, 10, 5));
  s.show();
  EXPECT_EQ(ShownOf(s), 1);
  s.Send(ui::WM_MOUSEMOVE, 0, Pt(1, 1));
  EXPECT_EQ(ShownOf(s), 4);  // hover
  s.Send(ui::WM_MOUSEMOVE, L, Pt(1, 1));
  EXPECT_EQ(ShownOf(s), 2);  // pressed while the left button is held
  s.Send(ui::WM_LBUTTONDOWN, L, Pt(1, 1));
  s.Send(ui::WM_LBUTTONUP, 0, Pt(1, 1));
  EXPECT_EQ(ShownOf(s), 4);
  EXPECT_EQ(main.Take(), std::vector<Notice>{Clicked(1030)});
  EXPECT_EQ(s.SetImageState(1), 0);
  EXPECT_EQ(ShownOf(s), 5);
  s.Send(ui::WM_LBUTTONDOWN, L, Pt(1, 1));
  s.Send(ui::WM_LBUTTONUP, 0, Pt(1, 1));
  EXPECT_TRUE(main.Take().empty());
  EXPECT_EQ(s.SetImageState(0), 1);
  EXPECT_EQ(ShownOf(s), 1);
  EXPECT_FALSE(s.LoadImages(9990, -1, -1, -1, 9991));
}

TEST_F(ButtonsTest, LayoutRadioButtonsKeepOneSelected) {
  CImageRadioStatic::SetGroupSelection(0);
  CImageRadioStatic one(&panel, 1020), four(&panel, 1021);
  for (CImageRadioStatic* r : {&one, &four})
    r->SetImages(ui::Bitmap::Solid(10, 10, 1), ui::Bitmap::Solid(10, 10, 1), ui::Bitmap::Solid(10, 10, 2), {},
                 ui::Bitmap::Solid(10, 10, 5));
  one.Send(ui::WM_LBUTTONUP, 0, Pt(1, 1));
  EXPECT_EQ(CImageRadioStatic::GroupSelection(), 1020);
  four.Send(ui::WM_LBUTTONUP, 0, Pt(1, 1));
  EXPECT_EQ(one.ImageState(), 0);
  EXPECT_EQ(four.ImageState(), 1);
  four.Send(ui::WM_LBUTTONUP, 0, Pt(1, 1));  // the selected one again: reported again, stays
  EXPECT_EQ(four.ImageState(), 1);
  EXPECT_EQ(CImageRadioStatic::GroupSelection(), 1021);
  EXPECT_EQ(main.Take(), (std::vector<Notice>{Clicked(1020), Clicked(1021), Clicked(1021)}));
  CImageRadioStatic::SetGroupSelection(0);
}

}  // namespace
}  // namespace mgr
