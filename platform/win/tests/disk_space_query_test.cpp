// Bounded free-space queries: a tmpfs answers like statvfs, a FUSE mount (bindfs) whose daemon
// is stopped answers "not ready" within the bound, keeps one query in flight, and answers again
// once the daemon runs. The drive map itself never waits on the stopped mount.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "child_support.h"
#include "win/disk_space_query.h"
#include "win/drive_names.h"

extern char** environ;

namespace {

using namespace win;
using wintest::TempDir;
using wintest::writeFile;

bool Mounted(const std::string& dir) {
  std::ifstream in("/proc/self/mountinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.find(" " + dir + " ") != std::string::npos) return true;
  return false;
}

class HungMountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for a private mount namespace";
    if (access("/usr/bin/bindfs", X_OK) != 0 || access("/dev/fuse", R_OK | W_OK) != 0)
      GTEST_SKIP() << "bindfs or /dev/fuse missing (scripts/packages/controls.txt)";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      GTEST_SKIP() << "no private mount namespace here";
    for (const char* d : {"prog", "src", "fuse", "ram"}) std::filesystem::create_directories(tmp / d);
    ASSERT_EQ(mount("zpttest", (tmp / "ram").c_str(), "tmpfs", 0, "size=4m"), 0);
    const std::string src = tmp / "src", dst = tmp / "fuse";
    char* argv[] = {const_cast<char*>("bindfs"), const_cast<char*>("-f"), const_cast<char*>(src.c_str()),
                    const_cast<char*>(dst.c_str()), nullptr};
    ASSERT_EQ(posix_spawn(&daemon, "/usr/bin/bindfs", nullptr, nullptr, argv, environ), 0);
    for (int i = 0; i < 500 && !Mounted(dst); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(Mounted(dst));
    writeFile(tmp / "prog/Drives.ini", "[Drives]\nD=" + (tmp / "ram") + "\nH=" + dst + "\n");
    setenv("ZPT_PROGRAM_DIR", (tmp / "prog").c_str(), 1);
  }
  void TearDown() override {
    if (daemon > 0) {
      kill(daemon, SIGCONT);
      umount2((tmp / "fuse").c_str(), MNT_DETACH);
      kill(daemon, SIGTERM);
      waitpid(daemon, nullptr, 0);
    }
    umount2((tmp / "ram").c_str(), MNT_DETACH);
    unsetenv("ZPT_PROGRAM_DIR");
  }
  // Bounded wait for the stuck queries to come back.
  static bool NoneInFlight() {
    for (int i = 0; i < 500; ++i) {
      if (DiskQueriesInFlight() == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  TempDir tmp;
  pid_t daemon = -1;
};

TEST_F(HungMountTest, AStoppedDaemonGivesNotReadyWithinTheBoundAndOneQueryInFlight) {
  DiskSpace space;
  ASSERT_EQ(DiskFreeSpaceBounded("D:\\", space), ERROR_SUCCESS);
  EXPECT_EQ(space.total, 4u << 20);
  ASSERT_EQ(DiskFreeSpaceBounded("H:\\", space), ERROR_SUCCESS);
  struct statvfs vfs {};
  ASSERT_EQ(statvfs((tmp / "src").c_str(), &vfs), 0);
  EXPECT_EQ(space.total, static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize);
  EXPECT_EQ(DiskQueriesInFlight(), 0);

  ASSERT_EQ(kill(daemon, SIGSTOP), 0);
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(DiskFreeSpaceBounded("H:\\", space, 300), ERROR_NOT_READY);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));  // it came back at all
  EXPECT_EQ(DiskQueriesInFlight(), 1);
  // The drive's query is still out: the next ones answer at once and start no other.
  EXPECT_EQ(DiskFreeSpaceBounded("H:\\QMXSave", space, 60000), ERROR_NOT_READY);
  EXPECT_EQ(DiskFreeSpaceBounded("h:\\", space, 60000), ERROR_NOT_READY);
  EXPECT_EQ(DiskQueriesInFlight(), 1);
  // Other drives are not held up, nor the map: a map made now reads Drives.ini without waiting.
  EXPECT_EQ(DiskFreeSpaceBounded("D:\\", space), ERROR_SUCCESS);
  DriveMap fresh(tmp / "prog");
  EXPECT_EQ(fresh.driveType("H:\\"), DRIVE_FIXED);
  EXPECT_EQ(fresh.logicalDriveStrings(), (std::vector<std::string>{"D:\\", "H:\\"}));
  std::string name;
  EXPECT_TRUE(DriveDisplayName("H:\\", name));
  EXPECT_EQ(name, "Local Disk (H:)");

  ASSERT_EQ(kill(daemon, SIGCONT), 0);
  ASSERT_TRUE(NoneInFlight());
  EXPECT_EQ(DiskFreeSpaceBounded("H:\\", space), ERROR_SUCCESS);
  EXPECT_EQ(DiskFreeSpaceBounded("Q:\\", space), ERROR_PATH_NOT_FOUND);
}

}  // namespace
