#pragma once
// The viewer's settings in QMXManager.ini of the program folder (section "QMXViewer2": HANDLE,
// STORAGE_PATH, OEM; SAVE_FOLDER), and the ffdshow values it sets in the registry at every start.
#include <string>

namespace viewer {

inline constexpr const char* kViewerSection = "QMXViewer2";  // the program's title text

struct ViewerSettings {
  std::string driveRoot = "C:\\";   // STORAGE_PATH (an empty value counts as "C:\")
  std::string saveFolder = "save";  // SAVE_FOLDER (empty counts as "save")
  std::string oem;

  // "<drive root><save folder>", e.g. "C:\save".
  std::string storagePath() const { return driveRoot + saveFolder; }
};

std::string managerIniPath(const std::string& programFolder);
// Writes HANDLE and reads the rest.
ViewerSettings loadViewerSettings(const std::string& programFolder, unsigned mainWindowHandle);
// At exit: the first three characters of the storage path as STORAGE_PATH.
void saveStorageDrive(const std::string& programFolder, const std::string& storagePath);

// Under HKEY_LOCAL_MACHINE\SOFTWARE\GNU\ffdshow, when that key exists: 1 for the codings ffdshow
// is to decode and its outputs, 5 for MPEG-1/2. Whether the key was there and took the values.
bool setFfdshowValues();

}  // namespace viewer
