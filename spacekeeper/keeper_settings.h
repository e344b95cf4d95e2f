#pragma once
// The keeper's two settings, read once at start from the program folder.
#include <cstdint>
#include <string>

namespace keeper {

struct SpaceKeeperSettings {
  std::string saveFolder = "save";  // recording folder in the root of each drive
  int limitIndex = 1;               // "storage limit", clamped to 0..3
  std::int64_t floorMb = 10240;     // free-space floor
  bool saveFolderUsable = true;     // false: the name would leave the drive's root folder
};

// QMXManager.ini "SAVE_FOLDER" and NodeInfo.mni (NodeInfo2.mni for instance 2) "storage limit".
SpaceKeeperSettings ReadSpaceKeeperSettings(const std::string& programFolder, int instance);

// A save folder is one plain folder name: no separators, not "." or "..".
bool IsPlainFolderName(const std::string& name);

}  // namespace keeper
