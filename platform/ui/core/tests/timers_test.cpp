#include "ui/timers.h"

#include <gtest/gtest.h>

#include <thread>

#include "test_support.h"
#include "ui/clock.h"

namespace ui {
namespace {

using test::RecordingWindow;

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClock(&clock); }
  void TearDown() override { SetClock(nullptr); }
  std::vector<std::pair<std::int64_t, WPARAM>> Ticks(const RecordingWindow& w) {
    std::vector<std::pair<std::int64_t, WPARAM>> out;
    for (auto& t : ticks)
      if (t.first == w.hwnd()) out.emplace_back(t.second.first, t.second.second);
    return out;
  }
  void Record(RecordingWindow& w) {
    w.onMessage = [this](HWND h, UINT m, WPARAM wp, LPARAM) -> LRESULT {
      if (m == WM_TIMER) ticks.push_back({h, {clock.NowMs(), wp}});
      return 0;
    };
  }
  ManualClock clock{1000};
  std::vector<std::pair<HWND, std::pair<std::int64_t, WPARAM>>> ticks;
};

TEST_F(TimerTest, TicksFollowTheTestClockInDeadlineOrder) {
  RecordingWindow w;
  Record(w);
  ASSERT_TRUE(SetTimer(w.hwnd(), 0, 1000));
  ASSERT_TRUE(SetTimer(w.hwnd(), 0xEFFFFFFF, 2500));  // full 32-bit ids
  clock.Advance(999);
  EXPECT_TRUE(Ticks(w).empty());
  clock.Advance(4001);
  using T = std::pair<std::int64_t, WPARAM>;
  EXPECT_EQ(
      Ticks(w),
      (std::vector<T>{{2000, 0}, {3000, 0}, {3500, 0xEFFFFFFF}, {4000, 0}, {5000, 0}, {6000, 0}, {6000, 0xEFFFFFFF}}));
}

TEST_F(TimerTest, KillStopsAndSetAgainRestartsFromNow) {
  RecordingWindow w;
  Record(w);
  EXPECT_TRUE(SetTimer(w.hwnd(), 4, 1000));
  clock.Advance(1500);
  EXPECT_TRUE(SetTimer(w.hwnd(), 4, 1000));  // restart: next tick 1000 ms from now
  clock.Advance(900);
  EXPECT_EQ(Ticks(w).size(), 1u);
  clock.Advance(100);
  EXPECT_EQ(Ticks(w).size(), 2u);
  EXPECT_TRUE(KillTimer(w.hwnd(), 4));
  EXPECT_FALSE(KillTimer(w.hwnd(), 4));
  clock.Advance(10000);
  EXPECT_EQ(Ticks(w).size(), 2u);
}

TEST_F(TimerTest, HandlerKillingItsOwnTimerGetsNoFurtherTicks) {
  RecordingWindow w;
  int count = 0;
  w.onMessage = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> LRESULT {
    if (m == WM_TIMER && ++count == 2) {
      EXPECT_TRUE(KillTimer(h, static_cast<std::uint32_t>(wp)));
    }
    return 0;
  };
  EXPECT_TRUE(SetTimer(w.hwnd(), 1, 100));
  clock.Advance(1000);
  EXPECT_EQ(count, 2);
}

TEST_F(TimerTest, WindowDestructionEndsItsTimersAndOtherThreadsCannotSetThem) {
  auto w = std::make_unique<RecordingWindow>();
  HWND h = w->hwnd();
  Record(*w);
  EXPECT_TRUE(SetTimer(h, 1, 100));
  bool fromOther = true;
  std::thread([&] { fromOther = SetTimer(h, 2, 100); }).join();
  EXPECT_FALSE(fromOther);
  w.reset();
  clock.Advance(1000);
  EXPECT_TRUE(ticks.empty());
  EXPECT_FALSE(SetTimer(h, 1, 100));
}

TEST(RealClockTimer, FiresFromTheEventLoop) {
  RecordingWindow w;
  int count = 0;
  w.onMessage = [&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_TIMER) ++count;
    return 0;
  };
  EXPECT_TRUE(SetTimer(w.hwnd(), 9, 10));
  EXPECT_TRUE(test::RunUntil([&] { return count >= 3; }));
}

}  // namespace
}  // namespace ui
