// Display names of drives: labels from by-label links, network share names, and the names of
// Drives.ini letters on real tmpfs mounts.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

#include "child_support.h"
#include "win/drive_names.h"

namespace {

using namespace win;
using wintest::TempDir;
using wintest::writeFile;

TEST(DriveNames, NetworkShareNamesFromMountSources) {
  struct Case {
    const char* source;
    const char* name;
  } cases[] = {
      {"//nas/rec", "rec (\\\\nas)"},
      {"//nas/media/rec/", "rec (\\\\nas)"},
      {"\\\\nas\\rec", "rec (\\\\nas)"},
      {"fileserver:/export/video", "video (\\\\fileserver)"},
      {"op@10.0.0.5:/srv/rec", "rec (\\\\10.0.0.5)"},
      {"//nas", ""},
      {"tmpfs", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NetworkShareName(c.source), c.name) << c.source;
}

TEST(DriveNames, VolumeLabelsFromLabelLinks) {
  TempDir tmp;
  std::filesystem::create_directories(tmp / "labels");
  writeFile(tmp / "sdb1", "");
  writeFile(tmp / "sdc1", "");
  std::filesystem::create_symlink(tmp / "sdb1", tmp / "labels/REC\\x20DISK");
  EXPECT_EQ(VolumeLabelOf(tmp / "sdb1", tmp / "labels"), "REC DISK");
  EXPECT_EQ(VolumeLabelOf(tmp / "sdc1", tmp / "labels"), "");
  EXPECT_EQ(VolumeLabelOf("zpttest", tmp / "labels"), "");
  EXPECT_EQ(VolumeLabelOf(tmp / "sdb1", tmp / "none"), "");
}

TEST(DriveNames, DrivesIniLettersOnTmpfsAndFolders) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for a private mount namespace";
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "no private mount namespace here";
  TempDir tmp;
  std::filesystem::create_directories(tmp / "prog");
  std::filesystem::create_directories(tmp / "d");
  std::filesystem::create_directories(tmp / "folder");
  std::filesystem::create_directories(tmp / "unmounted");
  ASSERT_EQ(mount("zpttest", (tmp / "d").c_str(), "tmpfs", 0, "size=4m"), 0);
  writeFile(tmp / "prog/Drives.ini",
            "[Drives]\nD=" + (tmp / "d") + "\nE=" + (tmp / "unmounted") + "\n[Folders]\nF=" + (tmp / "folder") + "\n");
  setenv("ZPT_PROGRAM_DIR", (tmp / "prog").c_str(), 1);
  std::string name;
  ASSERT_TRUE(DriveDisplayName("D:\\", name));
  EXPECT_EQ(name, "Local Disk (D:)");
  ASSERT_TRUE(DriveDisplayName("f:\\", name));
  EXPECT_EQ(name, "Local Disk (F:)");
  EXPECT_FALSE(DriveDisplayName("E:\\", name));  // not mounted: missing
  EXPECT_FALSE(DriveDisplayName("Q:\\", name));  // unknown
  EXPECT_FALSE(DriveDisplayName("", name));
  EXPECT_FALSE(DriveDisplayName("\\\\nas", name));
  umount2((tmp / "d").c_str(), MNT_DETACH);
  unsetenv("ZPT_PROGRAM_DIR");
}

}  // namespace
