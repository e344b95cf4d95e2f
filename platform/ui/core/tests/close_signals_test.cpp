#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "ui/close_signals.h"
#include "ui/message_loop.h"
#include "ui/messaging.h"

namespace ui {
namespace {

TEST(CloseSignals, TermAndIntPostOneCloseEachToTheWindow) {
  std::vector<UINT> got;
  HWND w = CreateMessageWindow([&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT {
    got.push_back(m);
    return 0;
  });
  ASSERT_TRUE(PostCloseOnSignals(w));
  raise(SIGTERM);
  EXPECT_TRUE(RunMessagesUntil([&] { return !got.empty(); }, 5000));
  raise(SIGINT);
  EXPECT_TRUE(RunMessagesUntil([&] { return got.size() >= 2; }, 5000));
  EXPECT_EQ(got, (std::vector<UINT>{WM_CLOSE, WM_CLOSE}));
  StopCloseOnSignals();
  // The old handlers are back.
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  EXPECT_TRUE(DestroyWindow(w));
}

}  // namespace
}  // namespace ui
