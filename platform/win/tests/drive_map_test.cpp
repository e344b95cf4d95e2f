#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

#include <cstdio>

#include "child_support.h"
#include "win/drive_map.h"
#include "win/file_rules.h"

namespace {

using namespace win;
using wintest::TempDir;
using wintest::writeFile;

constexpr std::uint32_t bit(char letter) { return 1u << (letter - 'A'); }

// The automatic map, fed from a mount table file the test rewrites.
class AutoMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tmp / "prog");
    table(
        "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
        "50 28 8:17 / /mnt/rec rw - xfs /dev/sdb1 rw\n"
        "52 28 0:41 / /net/nas rw - cifs //nas/rec rw\n");
  }
  void table(const std::string& text) { writeFile(tmp / "mountinfo", text); }
  TempDir tmp;
};

TEST_F(AutoMapTest, TypesAndLetters) {
  DriveMap map(tmp / "prog", tmp / "mountinfo");
  EXPECT_FALSE(map.fromDrivesIni());
  EXPECT_EQ(map.logicalDrives(), bit('C') | bit('D') | bit('E'));
  EXPECT_EQ(map.logicalDriveStrings(), (std::vector<std::string>{"C:\\", "D:\\", "E:\\"}));
  EXPECT_EQ(map.driveType("C:\\"), DRIVE_FIXED);
  EXPECT_EQ(map.driveType("d:"), DRIVE_FIXED);
  EXPECT_EQ(map.driveType("E:\\QMXSave"), DRIVE_REMOTE);
  EXPECT_EQ(map.driveType("F:\\"), DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(map.driveType("nonsense"), DRIVE_NO_ROOT_DIR);
}

TEST_F(AutoMapTest, PathsBothWays) {
  DriveMap map(tmp / "prog", tmp / "mountinfo");
  std::string out;
  ASSERT_EQ(map.toNative("D:\\QMXSave\\2026\\12\\19\\a.avi", out), ERROR_SUCCESS);
  EXPECT_EQ(out, "/mnt/rec/QMXSave/2026/12/19/a.avi");
  ASSERT_EQ(map.toNative("c:/etc\\hosts", out), ERROR_SUCCESS);
  EXPECT_EQ(out, "/etc/hosts");
  ASSERT_EQ(map.toNative("D:\\", out), ERROR_SUCCESS);
  EXPECT_EQ(out, "/mnt/rec");
  EXPECT_EQ(map.toNative("Q:\\x", out), ERROR_PATH_NOT_FOUND);

  ASSERT_TRUE(map.toWindows("/mnt/rec/QMXSave/a.avi", out));
  EXPECT_EQ(out, "D:\\QMXSave\\a.avi");
  ASSERT_TRUE(map.toWindows("/mnt/recordings/x", out));  // not under /mnt/rec
  EXPECT_EQ(out, "C:\\mnt\\recordings\\x");
  ASSERT_TRUE(map.toWindows("/mnt/rec", out));
  EXPECT_EQ(out, "D:\\");
  EXPECT_FALSE(map.toWindows("relative/path", out));
}

TEST_F(AutoMapTest, UnmountedDriveIsMissingAndReportedOnce) {
  DriveMap map(tmp / "prog", tmp / "mountinfo");
  table(
      "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
      "52 28 0:41 / /net/nas rw - cifs //nas/rec rw\n");
  DriveChange change = map.refresh();
  EXPECT_EQ(change.removed, bit('D'));
  EXPECT_EQ(change.arrived, 0u);
  EXPECT_EQ(map.driveType("D:\\"), DRIVE_NO_ROOT_DIR);
  std::string out;
  EXPECT_EQ(map.toNative("D:\\QMXSave\\a.avi", out), ERROR_NOT_READY);  // never the root disk
  DiskSpace space;
  EXPECT_EQ(map.diskFreeSpace("D:\\", space), ERROR_NOT_READY);
  EXPECT_FALSE(map.refresh().any());

  table(
      "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
      "52 28 0:41 / /net/nas rw - cifs //nas/rec rw\n"
      "70 28 8:18 / /mnt/rec rw - xfs /dev/sdc1 rw\n");
  change = map.refresh();
  EXPECT_EQ(change.arrived, bit('D'));  // the same mount point keeps its letter
  EXPECT_EQ(map.driveType("D:\\"), DRIVE_FIXED);
}

TEST(DrivesIni, GivesTheMapWithFirstEntryWinning) {
  TempDir tmp;
  std::filesystem::create_directories(tmp / "rec");
  writeFile(tmp / "Drives.ini", "\xEF\xBB\xBF[Drives]\r\n; recording drives\r\nD=" + (tmp / "notmounted") +
                                    "\r\nd=/elsewhere\r\nbad=/x\r\n"
                                    "[Folders]\r\nE:=" +
                                    (tmp / "rec") + "\r\nF=" + (tmp / "gone") + "\r\nG=relative\r\n[Other]\r\nH=/\r\n");
  DriveMap map(tmp.path());
  EXPECT_TRUE(map.fromDrivesIni());
  EXPECT_EQ(map.directoryOf('D'), tmp / "notmounted");
  EXPECT_EQ(map.driveType("D:\\"), DRIVE_NO_ROOT_DIR);  // not a mount point
  EXPECT_EQ(map.driveType("E:\\"), DRIVE_FIXED);        // a plain folder that exists
  EXPECT_EQ(map.driveType("F:\\"), DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(map.directoryOf('G'), "");
  EXPECT_EQ(map.directoryOf('H'), "");
  EXPECT_EQ(map.driveType("C:\\"), DRIVE_NO_ROOT_DIR);  // only what the file names
  EXPECT_EQ(map.logicalDrives(), bit('E'));
  std::string out;
  ASSERT_EQ(map.toNative("E:\\QMXSave\\x.avi", out), ERROR_SUCCESS);
  EXPECT_EQ(out, tmp / "rec/QMXSave/x.avi");
  ASSERT_TRUE(map.toWindows(tmp / "rec/QMXSave/x.avi", out));
  EXPECT_EQ(out, "E:\\QMXSave\\x.avi");
}

// A real tmpfs in a private mount namespace of this test process.
class TmpfsDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for a private mount namespace";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      GTEST_SKIP() << "no private mount namespace here";
    std::filesystem::create_directories(tmp / "prog");
    std::filesystem::create_directories(tmp / "d");
    ASSERT_EQ(mount("zpttest", (tmp / "d").c_str(), "tmpfs", 0, "size=8m"), 0);
    mounted = true;
    writeFile(tmp / "prog/Drives.ini", "[Drives]\nD=" + (tmp / "d") + "\n");
    // The file functions go through the process-wide map of the program folder.
    if (const char* old = std::getenv("ZPT_PROGRAM_DIR")) savedDir = old, hadDir = true;
    setenv("ZPT_PROGRAM_DIR", (tmp / "prog").c_str(), 1);
  }
  void TearDown() override {
    if (mounted) umount2((tmp / "d").c_str(), MNT_DETACH);
    if (hadDir) setenv("ZPT_PROGRAM_DIR", savedDir.c_str(), 1);
    else unsetenv("ZPT_PROGRAM_DIR");
  }
  static std::uint64_t dfAvailable(const std::string& dir) {
    std::string cmd = "df -B1 --output=avail '" + dir + "' | tail -1";
    FILE* p = popen(cmd.c_str(), "r");
    unsigned long long v = 0;
    if (p != nullptr) {
      if (fscanf(p, "%llu", &v) != 1) v = 0;
      pclose(p);
    }
    return v;
  }
  TempDir tmp;
  bool mounted = false;
  std::string savedDir;
  bool hadDir = false;
};

TEST_F(TmpfsDriveTest, FreeSpaceIsWhatDfShows) {
  DriveMap map(tmp / "prog");
  ASSERT_EQ(map.driveType("D:\\"), DRIVE_FIXED);
  DiskSpace space;
  ASSERT_EQ(map.diskFreeSpace("D:\\", space), ERROR_SUCCESS);
  EXPECT_EQ(space.total, 8u << 20);
  EXPECT_EQ(space.freeToCaller, dfAvailable(tmp / "d"));

  writeFile(tmp / "d/rec.avi", std::string(3 << 20, 'v'));
  ASSERT_EQ(map.diskFreeSpace("D:\\rec.avi", space), ERROR_SUCCESS);
  EXPECT_EQ(space.freeToCaller, dfAvailable(tmp / "d"));
  EXPECT_LE(space.freeToCaller, (5u << 20));
}

TEST_F(TmpfsDriveTest, UnmountMakesTheDriveMissingAndWatcherNotices) {
  MountWatcher watcher;
  DriveMap map(tmp / "prog");
  EXPECT_EQ(map.logicalDrives(), bit('D'));
  ASSERT_EQ(umount2((tmp / "d").c_str(), 0), 0);
  mounted = false;
  EXPECT_TRUE(watcher.waitChanged(5000));
  EXPECT_FALSE(watcher.changed());  // cleared by the check
  // Without a refresh the map still sees the change through its own watch.
  EXPECT_EQ(map.driveType("D:\\"), DRIVE_NO_ROOT_DIR);
  int fd = -1;
  EXPECT_EQ(openExclusiveWriter("D:\\rec.avi", CreateMode::CreateAlways, fd), ERROR_NOT_READY);
  EXPECT_FALSE(std::filesystem::exists(tmp / "d/rec.avi"));  // nothing fell through to the root disk
  EXPECT_EQ(map.refresh().removed, bit('D'));

  ASSERT_EQ(mount("zpttest", (tmp / "d").c_str(), "tmpfs", 0, "size=4m"), 0);
  mounted = true;
  EXPECT_TRUE(watcher.waitChanged(5000));
  EXPECT_EQ(map.refresh().arrived, bit('D'));
}

TEST_F(TmpfsDriveTest, AFullDriveReportsDiskFull) {
  int fd = -1;
  ASSERT_EQ(openExclusiveWriter("D:\\big.tmp", CreateMode::CreateNew, fd), ERROR_SUCCESS);
  std::string chunk(1 << 20, 'f');
  ErrorCode error = ERROR_SUCCESS;
  for (int i = 0; i < 16 && error == ERROR_SUCCESS; ++i) {
    if (write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) error = errorFromErrno(errno);
  }
  close(fd);
  EXPECT_EQ(error, ERROR_DISK_FULL);
  DiskSpace space;
  ASSERT_EQ(drives()->diskFreeSpace("D:\\", space), ERROR_SUCCESS);
  EXPECT_EQ(space.freeToCaller, 0u);
  EXPECT_EQ(dfAvailable(tmp / "d"), 0u);
}

TEST_F(TmpfsDriveTest, ProcessWideMapFollowsTheProgramFolder) {
  int fd = -1;
  EXPECT_EQ(openExclusiveWriter("D:\\rec.tmp", CreateMode::CreateNew, fd), ERROR_SUCCESS);
  EXPECT_TRUE(std::filesystem::exists(tmp / "d/rec.tmp"));
  close(fd);
  EXPECT_EQ(deleteFile("D:\\rec.tmp"), ERROR_SUCCESS);
}

}  // namespace
