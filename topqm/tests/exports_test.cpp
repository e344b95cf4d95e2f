// libTOPQM.so as a program uses it: exports, result codes, answers as window messages.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "testing/commands.h"
#include "testing/netns_pair.h"
#include "topqm/testing/responder.h"
#include "topqm/topq_notify_record.h"
#include "topqm/topqm.h"
#include "ui/messaging.h"

namespace {

using topq::TopqNotifyRecord;
using zpt::test::NetnsPair;

bool runUntil(const std::function<bool()>& done, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A window that keeps a copy of every record it is handed, as the receiver must.
struct NotifyWindow {
  NotifyWindow()
      : hwnd(ui::CreateMessageWindow([this](ui::HWND, ui::UINT m, ui::WPARAM w, ui::LPARAM l) -> ui::LRESULT {
          if (m == WM_TOPQ_NOTIFY) {
            EXPECT_EQ(w, 1u);
            records.push_back(TopqNotifyRecord::decode(std::span<const std::uint8_t, topq::kNotifyRecordSize>(
                reinterpret_cast<const std::uint8_t*>(l), topq::kNotifyRecordSize)));
            if (onNotify) onNotify();
          }
          if (m == ui::WM_TIMER && w == TOPQ_SEARCH_TIMER) ++searchTimerSeen;
          return 0;
        })) {}
  ~NotifyWindow() {
    topqReleaseNotifyWindow();
    (void)ui::DestroyWindow(hwnd);  // the test may have destroyed it already
  }
  ui::HWND hwnd;
  std::vector<TopqNotifyRecord> records;
  std::function<void()> onNotify;
  int searchTimerSeen = 0;
};

TEST(TopqmExports, ExactlyTheFourFunctions) {
  const std::string lib = zpt::test::programDir() + "/libTOPQM.so";
  // Global symbols only: local copies of library type information may sit in the table too.
  int status = -1;
  const std::string out =
      zpt::test::commandOutput("nm -D --defined-only -g " + lib + " | awk '{print $3}' | sort", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "topqReleaseNotifyWindow\ntopqRemoteScan\ntopqSearch\ntopqSetNotifyWindow\n");
}

TEST(TopqmExports, ResultCodesOfTheWindowStates) {
  EXPECT_EQ(topqSearch(-1), 2002);
  EXPECT_EQ(topqRemoteScan("127.0.0.1", 32154), 2002);
  EXPECT_EQ(topqReleaseNotifyWindow(), 2001);
  EXPECT_EQ(topqSetNotifyWindow(ui::kNoWindow), 2002);
  NotifyWindow w;
  EXPECT_EQ(topqSetNotifyWindow(w.hwnd), -1);
  EXPECT_EQ(topqSetNotifyWindow(w.hwnd), 2003);
  EXPECT_EQ(topqRemoteScan("no-such-host.invalid", 32154), 2005);
  EXPECT_EQ(topqReleaseNotifyWindow(), -1);
  EXPECT_EQ(topqReleaseNotifyWindow(), 2001);
}

TEST(TopqmExports, DestroyedWindowFreesTheModule) {
  {
    NotifyWindow w;
    ASSERT_EQ(topqSetNotifyWindow(w.hwnd), -1);
    EXPECT_TRUE(ui::DestroyWindow(w.hwnd));
  }
  NotifyWindow other;
  EXPECT_EQ(topqSetNotifyWindow(other.hwnd), -1);
}

class TopqmExportsNetns : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    pair_ = NetnsPair::create(why);
    if (!pair_) GTEST_SKIP() << why;
    ASSERT_TRUE(pair_->enterPc());
    device_ = topq::testing::startResponder(*pair_, pair_->device(), {"--count", "3", "--ipv6"});
    ASSERT_FALSE(HasFailure());
  }
  std::unique_ptr<NetnsPair> pair_;
  std::unique_ptr<zpt::test::ChildProcess> device_;
};

TEST_F(TopqmExportsNetns, SearchReportsEveryAnswerAndTheTimerEndsIt) {
  NotifyWindow w;
  ASSERT_EQ(topqSetNotifyWindow(w.hwnd), -1);
  ASSERT_EQ(topqSearch(-1), -1);
  // Three devices over IPv4 and three over IPv6.
  EXPECT_TRUE(runUntil([&] { return w.records.size() >= 6; }, 4000)) << device_->output();
  int v4 = 0;
  for (const auto& r : w.records) v4 += r.ipv4 == std::array<std::uint8_t, 4>{10, 200, 0, 2};
  EXPECT_EQ(v4, 3);
  EXPECT_EQ(w.records.size(), 6u);
  // The search timer reaches the window too, once, and closes the sockets.
  EXPECT_TRUE(runUntil([&] { return w.searchTimerSeen > 0; }, 7000));
  runUntil([] { return false; }, 300);
  EXPECT_EQ(w.searchTimerSeen, 1);
}

TEST_F(TopqmExportsNetns, ReleaseFromInsideTheNotifyHandler) {
  NotifyWindow w;
  w.onNotify = [&] { EXPECT_EQ(topqReleaseNotifyWindow(), -1); };
  ASSERT_EQ(topqSetNotifyWindow(w.hwnd), -1);
  ASSERT_EQ(topqRemoteScan(NetnsPair::kDeviceAddress, 32154), -1);
  EXPECT_TRUE(runUntil([&] { return !w.records.empty(); }, 3000));
  runUntil([] { return false; }, 300);
  EXPECT_EQ(w.records.size(), 1u);  // the other two answers went with the sockets
  EXPECT_EQ(topqSearch(-1), 2002);
}

}  // namespace
