// The owner notification family: numbers, packed move values, synchronous delivery to the
// application's main window (also from another thread), dropped without one; and the count of
// open counted dialogs over every way a dialog closes.
#include <gtest/gtest.h>

#include <QTimer>

#include <atomic>
#include <thread>
#include <vector>

#include "manager/ui/counted_dialog.h"
#include "manager/ui/ctrl_messages.h"
#include "ui/message_loop.h"
#include "ui/messaging.h"
#include "ui/window.h"
#include "ui/window_hooks.h"

namespace mgr {
namespace {

TEST(OwnerNotify, MessageNumbersFollowWmUser) {
  EXPECT_EQ(WM_CTRL_CLICKED, 0x8B0u);
  EXPECT_EQ(WM_CTRL_HOLD, 0x8B1u);
  EXPECT_EQ(WM_CTRL_LBUTTONDOWN, 0x8B2u);
  EXPECT_EQ(WM_SLIDER_POS, 0x8B3u);
  EXPECT_EQ(WM_SERIAL_DATA, 0x8B4u);
  EXPECT_EQ(WM_CTRL_RCLICKED, 0x8B5u);
  EXPECT_EQ(WM_CTRL_SPARE, 0x8B6u);
  EXPECT_EQ(WM_CTRL_HOVER, 0x8B7u);
}

TEST(OwnerNotify, PackedMoveValues) {
  struct Case {
    int pan, tilt, zoom;
    std::uint32_t packed;
  } cases[] = {
      {5, -3, 0, 0x0000FD05u},      {0, 0, 0, 0u}, {-1, -1, -1, 0x00FFFFFFu}, {300, 0, 1, 0x0001002Cu},
      {127, -128, 64, 0x0040807Fu},
  };
  for (const Case& c : cases) EXPECT_EQ(PackPtzMove(c.pan, c.tilt, c.zoom), c.packed) << c.pan << "," << c.tilt;
  EXPECT_EQ(PtzValue(-1), 0xFFFFFFFFu);
  EXPECT_EQ(PtzValue(1), 1u);
  EXPECT_EQ(PtzValue(-128), 0xFFFFFF80u);
  EXPECT_EQ(PtzValue(255), 0xFFFFFFFFu);  // the low 8 bits, signed
  EXPECT_EQ(kDefaultMoveValue, 40u);
}

struct Seen {
  ui::UINT msg;
  ui::WPARAM wp;
  ui::LPARAM lp;
};

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<ui::Window>();
    ui::SetMainWindow(main_.get());
    hook_ = ui::HookWindow(
        main_->hwnd(),
        [this](ui::HWND, ui::UINT m, ui::WPARAM w, ui::LPARAM l, const ui::NextHandler& next) -> ui::LRESULT {
          if (m >= WM_CTRL_CLICKED && m <= WM_CTRL_HOVER) {
            seen_.push_back({m, w, l});
            return 7;
          }
          return next(m, w, l);
        });
  }
  void TearDown() override {
    ui::SetMainWindow(nullptr);
    main_.reset();
  }
  std::unique_ptr<ui::Window> main_;
  ui::HookId hook_{};
  std::vector<Seen> seen_;
};

TEST_F(MainWindowFixture, SentAtOnceToTheMainWindowNotTheDialog) {
  std::vector<ui::UINT> dialogSaw;
  ui::Window dialog;  // a control's own parent never hears of it
  ui::HookWindow(dialog.hwnd(), [&](ui::HWND, ui::UINT m, ui::WPARAM w, ui::LPARAM l, const ui::NextHandler& next) {
    if (m >= WM_CTRL_CLICKED && m <= WM_CTRL_HOVER) dialogSaw.push_back(m);
    return next(m, w, l);
  });
  EXPECT_EQ(NotifyMainWindow(WM_CTRL_HOLD, 1043, PackPtzMove(5, -3, 0)), 7);
  ASSERT_EQ(seen_.size(), 1u);  // handled before the call returned
  EXPECT_EQ(seen_[0].msg, WM_CTRL_HOLD);
  EXPECT_EQ(seen_[0].wp, 1043u);
  EXPECT_EQ(seen_[0].lp, 0x0000FD05);
  EXPECT_TRUE(dialogSaw.empty());
  EXPECT_EQ(ui::DispatchPending(), 0);  // nothing was queued
}

TEST_F(MainWindowFixture, FromAnotherThreadTheSenderWaitsForTheHandler) {
  std::atomic<bool> returned{false};
  std::atomic<ui::LRESULT> result{0};
  std::thread reader([&] {
    result = NotifyMainWindow(WM_SERIAL_DATA, 0, 4096);
    returned = true;
  });
  ASSERT_TRUE(ui::RunMessagesUntil([&] { return returned.load(); }, 5000));
  reader.join();
  EXPECT_EQ(result.load(), 7);
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].msg, WM_SERIAL_DATA);
  EXPECT_EQ(seen_[0].lp, 4096);
}

TEST_F(MainWindowFixture, DroppedWithoutAMainWindow) {
  main_->Destroy();
  EXPECT_FALSE(TryNotifyMainWindow(WM_CTRL_CLICKED, 1, 0));
  ui::SetMainWindow(nullptr);
  EXPECT_FALSE(TryNotifyMainWindow(WM_CTRL_CLICKED, 1, 0));
  EXPECT_EQ(NotifyMainWindow(WM_CTRL_CLICKED, 1, 0), 0);
  EXPECT_TRUE(seen_.empty());
}

// --- counted dialogs ---

ui::DialogTemplate SmallTemplate() {
  ui::DialogTemplate t;
  t.caption = "Counted";
  t.width = 200;
  t.height = 100;
  t.controls = {{ui::IDOK, ui::ControlKind::Button, {10, 60, 80, 84}, "OK", ui::BS_DEFPUSHBUTTON},
                {ui::IDCANCEL, ui::ControlKind::Button, {100, 60, 180, 84}, "Cancel", 0}};
  return t;
}

// Runs `action` on the dialog once its modal loop runs; records the count seen inside.
int RunModal(CCountedDialog& d, std::function<void(CCountedDialog&)> action, int* countInside) {
  QTimer::singleShot(0, &d, [&d, action, countInside] {
    *countInside = GetOpenDialogCount();
    action(d);
  });
  return d.DoModal();
}

TEST(CountedDialog, CountRisesWhileOpenAndFallsHoweverItCloses) {
  struct Case {
    const char* name;
    std::function<void(CCountedDialog&)> close;
    int code;
  } cases[] = {
      {"OK", [](CCountedDialog& d) { d.Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDOK, 0), 0); }, ui::IDOK},
      {"Cancel", [](CCountedDialog& d) { d.Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDCANCEL, 0), 0); }, ui::IDCANCEL},
      {"close box", [](CCountedDialog& d) { d.close(); }, ui::IDCANCEL},
      {"Escape", [](CCountedDialog& d) { d.Send(ui::WM_KEYDOWN, 0x1B, 0); }, ui::IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = GetOpenDialogCount();
    CCountedDialog d(SmallTemplate(), nullptr);
    EXPECT_EQ(GetOpenDialogCount(), before);  // constructed only
    int inside = -1;
    EXPECT_EQ(RunModal(d, c.close, &inside), c.code);
    EXPECT_EQ(inside, before + 1);
    EXPECT_EQ(GetOpenDialogCount(), before);
  }
}

TEST(CountedDialog, NestedDialogsCountEachAndNeverGoBelowZero) {
  ASSERT_EQ(GetOpenDialogCount(), 0);
  CCountedDialog outer(SmallTemplate(), nullptr);
  int outerInside = -1, innerInside = -1, afterInner = -1;
  RunModal(
      outer,
      [&](CCountedDialog& d) {
        CCountedDialog inner(SmallTemplate(), &d);
        RunModal(
            inner, [](CCountedDialog& i) { i.EndDialog(ui::IDOK); }, &innerInside);
        afterInner = GetOpenDialogCount();
        d.EndDialog(ui::IDCANCEL);
      },
      &outerInside);
  EXPECT_EQ(outerInside, 1);
  EXPECT_EQ(innerInside, 2);
  EXPECT_EQ(afterInner, 1);
  EXPECT_EQ(GetOpenDialogCount(), 0);

  // Dialogs made and dropped without being shown, and one destroyed twice, change nothing.
  { CCountedDialog never(SmallTemplate(), nullptr); }
  auto* twice = new CCountedDialog(SmallTemplate(), nullptr);
  twice->CreateModeless();
  EXPECT_EQ(GetOpenDialogCount(), 1);
  twice->Destroy();
  twice->Destroy();
  delete twice;
  EXPECT_EQ(GetOpenDialogCount(), 0);
}

TEST(CountedDialog, ADialogDeletedWhileOpenLowersTheCount) {
  auto* d = new CCountedDialog(SmallTemplate(), nullptr);
  d->CreateModeless();
  EXPECT_EQ(GetOpenDialogCount(), 1);
  delete d;
  EXPECT_EQ(GetOpenDialogCount(), 0);
}

}  // namespace
}  // namespace mgr
