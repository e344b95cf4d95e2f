#include <gtest/gtest.h>

#include "win/mount_info.h"

namespace {

using namespace win;

const char* kTable =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
    "46 28 254:0 /run/netns /run/netns rw,relatime shared:1 - ext4 /dev/vda rw\n"
    "50 28 8:17 / /mnt/rec\\040one rw,relatime shared:5 master:2 - xfs /dev/sdb1 rw\n"
    "51 28 0:40 / /tmp/ram rw - tmpfs tmpfs rw\n"
    "52 28 0:41 / /net/nas rw - nfs4 nas:/export rw\n"
    "53 28 8:17 / /mnt/again rw - xfs /dev/sdb1 rw\n"
    "54 28 8:33 /sub /mnt/bind rw - ext4 /dev/sdc1 rw\n"
    "garbage line\n"
    "55 28 8:49 / /mnt/usb rw - vfat /dev/sdd1 rw\n";

TEST(MountInfo, ParsesFieldsAndEscapes) {
  std::vector<MountEntry> m = parseMountInfo(kTable);
  ASSERT_EQ(m.size(), 9u);
  EXPECT_EQ(m[1].mountPoint, "/");
  EXPECT_EQ(m[1].fsType, "ext4");
  EXPECT_EQ(m[3].mountPoint, "/mnt/rec one");
  EXPECT_EQ(m[3].fsType, "xfs");  // after the optional fields
  EXPECT_EQ(m[3].device, "8:17");
  EXPECT_EQ(m[3].source, "/dev/sdb1");
  EXPECT_EQ(m[2].root, "/run/netns");
  EXPECT_TRUE(parseMountInfo("1 2 3:4 / /x rw -\n").empty());  // cut short
}

TEST(MountInfo, ClassifiesFilesystems) {
  for (const char* t : {"ext4", "xfs", "btrfs", "vfat", "exfat", "ntfs3"})
    EXPECT_EQ(classifyFs(t), FsClass::Fixed) << t;
  for (const char* t : {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs"}) EXPECT_EQ(classifyFs(t), FsClass::Remote) << t;
  for (const char* t : {"tmpfs", "proc", "overlay", "cgroup2", ""}) EXPECT_EQ(classifyFs(t), FsClass::Other) << t;
}

TEST(DriveLetters, RootFirstThenRealFilesystemsInMountOrder) {
  auto letters = assignDriveLetters(visibleMounts(parseMountInfo(kTable)), {});
  std::map<char, std::string> expected = {{'C', "/"}, {'D', "/mnt/rec one"}, {'E', "/net/nas"}, {'F', "/mnt/usb"}};
  // Not lettered: proc and tmpfs, the bind mount of the root disk, the second
  // mount of /dev/sdb1 and the bind mount of a sub-tree.
  EXPECT_EQ(letters, expected);
}

TEST(DriveLetters, LettersStayWhenMountsComeAndGo) {
  auto before = assignDriveLetters(visibleMounts(parseMountInfo(kTable)), {});
  const char* later =
      "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
      "52 28 0:41 / /net/nas rw - nfs4 nas:/export rw\n"
      "60 28 8:65 / /mnt/new rw - ext4 /dev/sde1 rw\n";
  auto after = assignDriveLetters(visibleMounts(parseMountInfo(later)), before);
  EXPECT_EQ(after['D'], "/mnt/rec one");  // kept; the drive map reports it missing
  EXPECT_EQ(after['E'], "/net/nas");
  EXPECT_EQ(after['G'], "/mnt/new");  // never reuses a letter
}

TEST(DriveLetters, RootIsCEvenWhenMountedLateOrNotAFixedType) {
  const char* container =
      "600 500 0:50 / /proc rw - proc proc rw\n"
      "500 400 0:45 / / rw - overlay overlay rw\n"
      "601 500 8:1 / /data rw - ext4 /dev/sda1 rw\n";
  auto letters = assignDriveLetters(visibleMounts(parseMountInfo(container)), {});
  std::map<char, std::string> expected = {{'C', "/"}, {'D', "/data"}};
  EXPECT_EQ(letters, expected);
}

TEST(DriveLetters, OverMountHidesTheEarlierMount) {
  const char* table =
      "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
      "40 28 8:1 / /rec rw - ext4 /dev/sda1 rw\n"
      "41 40 0:60 / /rec rw - tmpfs tmpfs rw\n";
  auto visible = visibleMounts(parseMountInfo(table));
  ASSERT_EQ(visible.size(), 2u);
  EXPECT_EQ(visible[1].fsType, "tmpfs");
  auto letters = assignDriveLetters(visible, {});
  EXPECT_EQ(letters.size(), 1u);
}

}  // namespace
