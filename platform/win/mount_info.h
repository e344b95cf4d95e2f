// The kernel's mount table (/proc/self/mountinfo) and the rule that gives
// mounted filesystems drive letters when no Drives.ini exists.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct MountEntry {
  int id = 0;
  int parentId = 0;
  std::string device;      // "major:minor"
  std::string root;        // path inside the filesystem ("/" unless a bind mount of a sub-tree)
  std::string mountPoint;  // unescaped
  std::string fsType;
  std::string source;
};

enum class FsClass { Other, Fixed, Remote };

// Lines that do not parse are skipped.
std::vector<MountEntry> parseMountInfo(std::string_view text);
// Reads and parses a mountinfo file; false when it cannot be read.
[[nodiscard]] bool readMountInfo(const std::string& path, std::vector<MountEntry>& out);
// ext4, xfs, btrfs, vfat, exfat, ntfs3 (and ntfs, fuseblk) fixed; nfs, nfs4, cifs, smb3, fuse.sshfs remote.
FsClass classifyFs(const std::string& fsType);

// The mount that is visible at each mount point (the last one mounted there),
// in the order the mount points first appear.
std::vector<MountEntry> visibleMounts(const std::vector<MountEntry>& all);

// Letters for the mounted filesystems: "/" is always C:, then every other
// fixed or remote filesystem (one letter per device, whole-filesystem mounts
// only, not bind mounts of sub-trees) in mount order. Letters already in
// previous (letter -> mount point) keep their mount point; new mount points
// take the first letter from D: that was never used. Returns letter -> mount point.
std::map<char, std::string> assignDriveLetters(const std::vector<MountEntry>& visible,
                                               const std::map<char, std::string>& previous);

}  // namespace win
