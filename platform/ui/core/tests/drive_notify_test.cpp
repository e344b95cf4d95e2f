// Drive letters coming and going as WM_DEVICECHANGE: a real tmpfs in a private mount
// namespace of this test process, mapped as D: through Drives.ini.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "test_support.h"
#include "ui/drive_notify.h"
#include "win/drive_map.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

class DriveNotify : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for a private mount namespace";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      GTEST_SKIP() << "no private mount namespace here";
    char t[] = "/tmp/zpt_drive_notify_XXXXXX";
    ASSERT_NE(mkdtemp(t), nullptr);
    dir_ = t;
    fs::create_directories(dir_ / "d");
    std::ofstream(dir_ / "Drives.ini") << "[Drives]\nD=" << (dir_ / "d").string() << "\n";
    ASSERT_EQ(Mount(), 0);
  }
  void TearDown() override {
    if (!dir_.empty()) {
      umount2((dir_ / "d").c_str(), MNT_DETACH);
      fs::remove_all(dir_);
    }
  }
  int Mount() { return mount("zptnotify", (dir_ / "d").c_str(), "tmpfs", 0, "size=1m"); }
  fs::path dir_;
};

TEST_F(DriveNotify, UnmountAndMountPostRemovalAndArrivalWithTheLettersMask) {
  test::RecordingWindow w;
  auto map = std::make_shared<win::DriveMap>(dir_.string());
  DriveChangeNotifier notifier(w.hwnd(), map);
  ASSERT_TRUE(notifier.ok());
  const LPARAM d = LPARAM(1) << ('D' - 'A');

  ASSERT_EQ(umount2((dir_ / "d").c_str(), 0), 0);
  ASSERT_TRUE(test::RunUntil([&] { return !w.seen.empty(); }));
  EXPECT_EQ(w.seen[0].msg, WM_DEVICECHANGE);
  EXPECT_EQ(w.seen[0].wp, DBT_DEVICEREMOVECOMPLETE);
  EXPECT_EQ(w.seen[0].lp, d);

  ASSERT_EQ(Mount(), 0);
  ASSERT_TRUE(test::RunUntil([&] { return w.seen.size() >= 2; }));
  EXPECT_EQ(w.seen[1].wp, DBT_DEVICEARRIVAL);
  EXPECT_EQ(w.seen[1].lp, d);

  // A mount elsewhere changes no letter: nothing is posted.
  fs::create_directories(dir_ / "other");
  ASSERT_EQ(mount("zptother", (dir_ / "other").c_str(), "tmpfs", 0, "size=1m"), 0);
  RunMessagesFor(300);
  umount2((dir_ / "other").c_str(), MNT_DETACH);
  RunMessagesFor(300);
  EXPECT_EQ(w.seen.size(), 2u);
}

}  // namespace
}  // namespace ui
