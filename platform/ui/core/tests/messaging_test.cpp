#include "ui/messaging.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "test_support.h"
#include "ui/window_hooks.h"

namespace ui {
namespace {

using test::RecordingWindow;
using test::RunUntil;

TEST(WindowHandles, DeadHandleIsRefusedAndNeverReachesTheSlotsNextWindow) {
  HWND first;
  {
    RecordingWindow w;
    first = w.hwnd();
    EXPECT_NE(first, kNoWindow);
    EXPECT_TRUE(IsWindow(first));
  }
  EXPECT_FALSE(IsWindow(first));
  RecordingWindow next;  // takes the freed slot with a new generation
  EXPECT_EQ(next.hwnd() & 0xFFFF, first & 0xFFFF);
  EXPECT_NE(next.hwnd(), first);

  EXPECT_FALSE(PostMessage(first, WM_USER + 1, 0, 0));
  EXPECT_EQ(SendMessage(first, WM_USER + 2, 0, 0), 0);
  EXPECT_FALSE(TrySendMessage(first, WM_USER + 3, 0, 0));
  EXPECT_FALSE(DestroyWindow(first));
  DispatchPending();
  EXPECT_TRUE(next.Messages().empty());
}

TEST(WindowHandles, DestroyDeliversWmDestroyOnceAndRefusesNestedDestroy) {
  int destroys = 0;
  bool nested = true;
  HWND h = CreateMessageWindow([&](HWND self, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_DESTROY) {
      ++destroys;
      EXPECT_TRUE(IsWindowClosing(self));
      EXPECT_FALSE(PostMessage(self, WM_USER, 0, 0));  // closing: posts are refused
      nested = DestroyWindow(self);
    }
    return 0;
  });
  EXPECT_TRUE(DestroyWindow(h));
  EXPECT_EQ(destroys, 1);
  EXPECT_FALSE(nested);
}

TEST(Posting, DeliveredInOrderBySendsFirstThenPostsThroughTheEventLoop) {
  RecordingWindow w;
  w.onMessage = [](HWND, UINT m, WPARAM w, LPARAM) -> LRESULT {
    return m == WM_USER + 9 ? static_cast<LRESULT>(w * 2) : 0;
  };
  for (UINT i = 1; i <= 5; ++i) EXPECT_TRUE(PostMessage(w.hwnd(), WM_USER + i, i, 0));
  EXPECT_EQ(SendMessage(w.hwnd(), WM_USER + 9, 21, 0), 42);  // same thread: at once
  ASSERT_TRUE(RunUntil([&] { return w.Messages().size() == 6; }));
  EXPECT_EQ(w.Messages(),
            (std::vector<UINT>{WM_USER + 9, WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4, WM_USER + 5}));
}

TEST(Posting, HeapBlockOfADroppedPostIsHandedBack) {
  struct Block {
    int value;
  };
  int freed = 0;
  auto onDrop = [&](UINT, WPARAM, LPARAM lp) {
    delete reinterpret_cast<Block*>(lp);
    ++freed;
  };
  {
    RecordingWindow w;
    EXPECT_TRUE(PostMessage(w.hwnd(), WM_USER, 0, reinterpret_cast<LPARAM>(new Block{1}), onDrop));
  }  // destroyed before the loop ran
  HWND dead;
  {
    RecordingWindow w;
    dead = w.hwnd();
  }
  EXPECT_FALSE(PostMessage(dead, WM_USER, 0, reinterpret_cast<LPARAM>(new Block{2}), onDrop));
  EXPECT_EQ(freed, 2);
}

TEST(Posting, ManyThreadsPostEverythingArrivesInPerThreadOrder) {
  RecordingWindow w;
  constexpr int kThreads = 6, kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        EXPECT_TRUE(PostMessage(w.hwnd(), WM_USER + static_cast<UINT>(t), static_cast<WPARAM>(i), 0));
    });
  ASSERT_TRUE(RunUntil([&] { return w.seen.size() == kThreads * kEach; }));
  for (auto& t : threads) t.join();
  std::vector<int> last(kThreads, -1);
  for (auto& s : w.seen) {
    const int t = static_cast<int>(s.msg - WM_USER);
    EXPECT_EQ(static_cast<int>(s.wp), last[t] + 1);
    last[t] = static_cast<int>(s.wp);
  }
}

TEST(Sending, WorkerWaitsForTheResultFromTheOwnerThread) {
  RecordingWindow w;
  std::atomic<std::thread::id> handledOn{};
  w.onMessage = [&](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
    if (m == WM_USER) handledOn = std::this_thread::get_id();
    return static_cast<LRESULT>(wp + 1);
  };
  std::atomic<LRESULT> result{-1};
  std::atomic<bool> ok{false};
  std::thread worker([&] {
    LRESULT r = 0;
    ok = TrySendMessage(w.hwnd(), WM_USER, 41, 0, &r);
    result = r;
  });
  ASSERT_TRUE(RunUntil([&] { return result.load() != -1; }));
  worker.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(result.load(), 42);
  EXPECT_EQ(handledOn.load(), std::this_thread::get_id());
}

TEST(Sending, TimesOutWhenTheOwnerDoesNotRunItsLoop) {
  RecordingWindow w;
  std::atomic<bool> ok{true};
  std::thread worker([&] { ok = TrySendMessage(w.hwnd(), WM_USER, 0, 0, nullptr, 50); });
  worker.join();  // the owner never dispatches meanwhile
  EXPECT_FALSE(ok);
  DispatchPending();  // the abandoned send is not delivered late
  EXPECT_TRUE(w.Messages().empty());
}

// The owner stops its worker inside WM_DESTROY while the worker keeps sending: the
// sends must fail once the window is closing instead of deadlocking.
TEST(Sending, SendRacingDestructionFailsInsteadOfDeadlocking) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<bool> stop{false};
    std::atomic<int> delivered{0}, failed{0};
    std::thread worker;
    HWND h = CreateMessageWindow([&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
      if (m == WM_USER) ++delivered;
      if (m == WM_DESTROY) {
        stop = true;
        worker.join();  // would hang for ever if a send could wait on us now
      }
      return 1;
    });
    worker = std::thread([&, h] {
      while (!stop) {
        if (!TrySendMessage(h, WM_USER, 0, 0)) {
          ++failed;
          std::this_thread::yield();
        }
      }
    });
    RunUntil([&] { return delivered.load() > 0; }, 2000);
    EXPECT_TRUE(DestroyWindow(h));
    EXPECT_FALSE(worker.joinable());
    EXPECT_FALSE(TrySendMessage(h, WM_USER, 0, 0));
  }
}

TEST(Sending, RefusedDuringShutdownWhileTheOwnerNoLongerRunsItsLoop) {
  RecordingWindow w;
  std::atomic<int> state{0};  // 1 waiting, 2 failed
  std::thread worker([&] {
    state = 1;
    state = TrySendMessage(w.hwnd(), WM_USER, 0, 0) ? 3 : 2;
  });
  while (state.load() != 1) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let it queue and wait
  RefuseIncomingSends();                                       // what the end of the application's loop does
  worker.join();
  EXPECT_EQ(state.load(), 2);
  std::thread([&] { EXPECT_FALSE(TrySendMessage(w.hwnd(), WM_USER, 0, 0)); }).join();
  EXPECT_TRUE(PostMessage(w.hwnd(), WM_USER + 1, 0, 0));  // posts still queue
  RefuseIncomingSends(false);
  std::atomic<bool> ok{false};
  std::thread later([&] { ok = TrySendMessage(w.hwnd(), WM_USER + 2, 0, 0); });
  ASSERT_TRUE(RunUntil([&] { return ok.load(); }));
  later.join();
  EXPECT_EQ(w.Messages().size(), 2u);  // the post and the accepted send
}

TEST(Sending, FailsOnceTheOwnerThreadHasEnded) {
  HWND h = kNoWindow;
  std::thread owner([&] { h = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 7; }); });
  owner.join();  // its window is never destroyed, its queue closed with the thread
  EXPECT_FALSE(TrySendMessage(h, WM_USER, 0, 0));
  EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
}

TEST(Sending, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  RecordingWindow mine;
  std::atomic<HWND> theirs{kNoWindow};
  std::atomic<bool> done{false};
  std::atomic<LRESULT> answer{0};
  mine.onMessage = [&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    // While the worker waits on us we send back to it; it serves us meanwhile.
    if (m == WM_USER) return SendMessage(theirs, WM_USER + 1, 0, 0) + 1;
    return 0;
  };
  std::thread worker([&] {
    HWND own = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 10; });
    theirs = own;
    answer = SendMessage(mine.hwnd(), WM_USER, 0, 0);
    done = true;
    EXPECT_TRUE(DestroyWindow(own));
  });
  ASSERT_TRUE(RunUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(answer.load(), 11);
}

TEST(Pumping, ReportsAWindowGoingAwayWithoutSwallowingTheClose) {
  RecordingWindow w;
  EXPECT_EQ(PumpMessages(w.hwnd()), 0);  // nothing pending
  EXPECT_TRUE(PostMessage(w.hwnd(), WM_USER + 1, 0, 0));
  EXPECT_TRUE(PostMessage(w.hwnd(), WM_CLOSE, 0, 0));
  EXPECT_EQ(PumpMessages(w.hwnd()), 0);
  EXPECT_EQ(w.Messages(), std::vector<UINT>{WM_USER + 1});
  EXPECT_EQ(PumpMessages(w.hwnd()), 1);
  EXPECT_EQ(PumpMessages(w.hwnd()), 1);  // still queued for the real loop
  DispatchPending();
  EXPECT_EQ(w.Messages(WM_CLOSE).back(), WM_CLOSE);

  HWND dead;
  {
    RecordingWindow gone;
    dead = gone.hwnd();
  }
  EXPECT_EQ(PumpMessages(dead), 1);
}

TEST(Hooks, NewestFirstCanPassOnChangeOrSwallowAndBeRemovedAnywhere) {
  std::vector<std::string> order;  // outlives the window: the hooks see its WM_DESTROY
  RecordingWindow w;
  HookId a = HookWindow(w.hwnd(), [&](HWND, UINT m, WPARAM wp, LPARAM lp, const NextHandler& next) -> LRESULT {
    order.push_back("a");
    return next(m, wp + 100, lp);
  });
  HookId b = HookWindow(w.hwnd(), [&](HWND, UINT m, WPARAM wp, LPARAM lp, const NextHandler& next) -> LRESULT {
    order.push_back("b");
    if (m == WM_USER + 5) return 55;  // swallowed
    return next(m, wp, lp);
  });
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_EQ(SendMessage(w.hwnd(), WM_USER + 5, 1, 0), 55);
  EXPECT_TRUE(w.seen.empty());
  SendMessage(w.hwnd(), WM_USER + 6, 1, 0);
  ASSERT_EQ(w.seen.size(), 1u);
  EXPECT_EQ(w.seen[0].wp, 101u);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "b", "a"}));

  EXPECT_TRUE(UnhookWindow(w.hwnd(), a));  // not the newest
  EXPECT_FALSE(UnhookWindow(w.hwnd(), a));
  SendMessage(w.hwnd(), WM_USER + 7, 1, 0);
  EXPECT_EQ(w.seen.back().wp, 1u);
}

TEST(Hooks, SeeTheDestroyOfTheWindowTheyHook) {
  bool hookSawDestroy = false;
  HWND h = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  HookWindow(h, [&](HWND, UINT m, WPARAM wp, LPARAM lp, const NextHandler& next) -> LRESULT {
    if (m == WM_DESTROY) hookSawDestroy = true;
    return next(m, wp, lp);
  });
  EXPECT_TRUE(DestroyWindow(h));
  EXPECT_TRUE(hookSawDestroy);
  EXPECT_EQ(HookWindow(h, [](HWND, UINT, WPARAM, LPARAM, const NextHandler&) -> LRESULT { return 0; }), 0u);
}

}  // namespace
}  // namespace ui
