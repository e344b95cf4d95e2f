// Drive letters (GetLogicalDrives / GetDriveType / GetDiskFreeSpaceEx). A
// letter ("D:\") maps to a directory. Drives.ini in the program folder gives
// the map when present; otherwise the mounted filesystems get letters (see
// assignDriveLetters). A letter whose directory is no longer the mount point
// it was mapped as is missing, so writes never fall through to the root disk.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win/error.h"
#include "win/mount_info.h"

namespace win {

constexpr std::uint32_t DRIVE_UNKNOWN = 0;
constexpr std::uint32_t DRIVE_NO_ROOT_DIR = 1;
constexpr std::uint32_t DRIVE_REMOVABLE = 2;
constexpr std::uint32_t DRIVE_FIXED = 3;
constexpr std::uint32_t DRIVE_REMOTE = 4;

struct DiskSpace {
  std::uint64_t freeToCaller = 0;  // f_bavail * f_frsize, what df shows as available
  std::uint64_t total = 0;         // f_blocks * f_frsize
  std::uint64_t totalFree = 0;     // f_bfree * f_frsize
};

// Letters that came or went, as GetLogicalDrives bit masks (bit 0 = A:).
struct DriveChange {
  std::uint32_t arrived = 0;
  std::uint32_t removed = 0;
  bool any() const { return arrived != 0 || removed != 0; }
};

class DriveMap {
 public:
  // Reads programFolder/Drives.ini when it exists, else the mount table.
  explicit DriveMap(std::string programFolder, std::string mountInfoPath = "/proc/self/mountinfo");
  ~DriveMap();
  DriveMap(const DriveMap&) = delete;
  DriveMap& operator=(const DriveMap&) = delete;

  const std::string& programFolder() const { return folder_; }
  bool fromDrivesIni() const { return fromIni_; }

  // Bit mask of the letters present now (missing ones are left out).
  std::uint32_t logicalDrives();
  // "C:\", "D:\", ... of the letters present now.
  std::vector<std::string> logicalDriveStrings();
  // DRIVE_FIXED, DRIVE_REMOTE, or DRIVE_NO_ROOT_DIR for an unknown or missing
  // letter. root is "D:\", "D:" or any path on the drive.
  std::uint32_t driveType(const std::string& root);
  // Space of the filesystem under any path of a drive: ERROR_PATH_NOT_FOUND
  // for an unknown letter, ERROR_NOT_READY for a missing one.
  [[nodiscard]] ErrorCode diskFreeSpace(const std::string& path, DiskSpace& out);

  // "D:\QMXSave\2026\x.avi" -> "<D's directory>/QMXSave/2026/x.avi". Native
  // paths pass with backslashes turned into slashes.
  [[nodiscard]] ErrorCode toNative(const std::string& windowsPath, std::string& out);
  // The reverse, through the present drive with the longest matching
  // directory; false when no drive holds the path.
  [[nodiscard]] bool toWindows(const std::string& nativePath, std::string& out);
  // The directory of a letter ('A'..'Z'), empty when unknown.
  std::string directoryOf(char letter);
  // The mount behind a present drive (root "D:\" or any path on it); false for a missing or
  // unknown letter and for a [Folders] entry, which is no mount.
  bool mountOf(const std::string& root, MountEntry& out);

  // Reads the mount table again and reports the letters that came or went
  // since the last call (or since construction).
  DriveChange refresh();

 private:
  struct Drive {
    std::string dir;
    bool mustBeMount = true;  // false for [Folders] entries of Drives.ini
  };
  void loadIni(const std::string& path);
  void reloadMountsIfChanged();
  void reloadMounts();
  std::uint32_t typeOfLocked(char letter) const;
  std::uint32_t presentMaskLocked() const;

  std::mutex mutex_;
  std::string folder_;
  std::string mountInfoPath_;
  int mountFd_ = -1;
  bool fromIni_ = false;
  std::map<char, Drive> drives_;
  std::map<std::string, MountEntry> visible_;  // mount point -> visible mount
  std::map<char, std::string> autoLetters_;
  std::uint32_t lastMask_ = 0;
};

// The process-wide map for programFolder(); made again when the program
// folder changes (tests set ZPT_PROGRAM_DIR).
std::shared_ptr<DriveMap> drives();

// Watches the mount table: fd() polls POLLPRI when mounts come or go (for an
// event loop), changed() checks and clears without blocking.
class MountWatcher {
 public:
  MountWatcher();
  ~MountWatcher();
  MountWatcher(const MountWatcher&) = delete;
  MountWatcher& operator=(const MountWatcher&) = delete;
  int fd() const { return fd_; }
  bool changed();
  // Waits up to timeoutMs for a change.
  bool waitChanged(int timeoutMs);

 private:
  int fd_ = -1;
};

}  // namespace win
