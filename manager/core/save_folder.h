#pragma once
// Renaming the save folder on every recording drive, and the drive-change rules: which takes
// a drive that went away ends.
#include <functional>
#include <string>
#include <vector>

namespace mgr {

// One plain folder name, as the space keeper accepts it: not empty, no separators, no
// drive, not "." or "..", at most 259 characters.
bool IsPlainFolderName(const std::string& name);

// Removes the new folder when it exists and is empty, makes its parent, and moves the old
// folder there (never over anything). The move's result (0 success, else the error number).
int MoveFolder(const std::string& oldPath, const std::string& newPath);

// On every fixed or network drive (roots "X:\") that holds drive + oldName, the folder is
// moved to drive + newName; the first failure moves the drives already done back and
// returns false. newName must be one plain folder name.
bool ChangeSaveFolderOnDrives(const std::vector<std::string>& roots, const std::string& oldName,
                              const std::string& newName, std::string* failedDrive = nullptr);

// The fixed and network drive roots present now.
std::vector<std::string> RecordingDriveRoots();

}  // namespace mgr
