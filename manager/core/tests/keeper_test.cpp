// The space keeper's control with the real ZPTSpaceMgr and with one deaf to its events, in a
// private /dev/shm (the event names are the manager's own, shared by every process of a user).
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "manager/core/keeper_control.h"
#include "manager/core/manager_events.h"
#include "test_folder.h"
#include "win/module_path.h"
#include "win/named_event.h"

namespace mgr {
namespace {

class Keeper : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", "/dev/shm", "tmpfs", 0, "mode=1777,size=16m") != 0)
      GTEST_SKIP() << "needs root for a private /dev/shm (the event names are shared)";
    dir_ = std::make_unique<test::TestFolder>();
  }
  void LinkKeeper() { std::filesystem::create_symlink(MGR_TEST_KEEPER, dir_->File("ZPTSpaceMgr")); }
  std::unique_ptr<test::TestFolder> dir_;
};

TEST_F(Keeper, StartsOnceStopsOnItsEventAndTheSecondInstanceHasItsOwn) {
  LinkKeeper();
  KeeperControl first(dir_->path(), 1), second(dir_->path(), 2);
  ASSERT_TRUE(first.CreateEvents());
  ASSERT_TRUE(second.CreateEvents());
  first.Start();
  second.Start();
  ASSERT_GT(first.pid(), 0);
  const int pid = first.pid();
  first.Start();  // still running: no second copy
  EXPECT_EQ(first.pid(), pid);
  // The second instance's keeper runs with --instance=2.
  std::string line;
  for (int i = 0; i < 100 && line.find("--instance=2") == std::string::npos; ++i, usleep(20 * 1000)) {
    std::ifstream cmd("/proc/" + std::to_string(second.pid()) + "/cmdline");
    line.assign(std::istreambuf_iterator<char>(cmd), {});
  }
  EXPECT_NE(line.find("--instance=2"), std::string::npos) << line;
  usleep(300 * 1000);  // both are waiting on their events
  first.Stop(true);
  EXPECT_FALSE(first.lastStopForced());
  EXPECT_LT(first.lastStopMs(), 2000);
  EXPECT_TRUE(second.Running());  // the first's event leaves the second's keeper alone
  second.Stop(false);             // the setting-changed event ends it too
  EXPECT_FALSE(second.lastStopForced());
  EXPECT_FALSE(second.Running());
}

TEST_F(Keeper, OneDeafToItsEventsIsEndedAfterTheWait) {
  std::ofstream(dir_->File("ZPTSpaceMgr")) << "#!/bin/sh\nexec sleep 60\n";
  std::filesystem::permissions(dir_->File("ZPTSpaceMgr"), std::filesystem::perms::owner_all);
  KeeperControl keeper(dir_->path(), 1);
  ASSERT_TRUE(keeper.CreateEvents());
  const auto t0 = std::chrono::steady_clock::now();
  keeper.Start();  // never waits for the keeper
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));
  ASSERT_GT(keeper.pid(), 0);
  const int pid = keeper.pid();
  keeper.Stop(true, 300);
  EXPECT_TRUE(keeper.lastStopForced());
  EXPECT_GE(keeper.lastStopMs(), 250);
  EXPECT_LT(keeper.lastStopMs(), 2000);
  EXPECT_NE(access(("/proc/" + std::to_string(pid) + "/stat").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace mgr
