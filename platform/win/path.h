// Paths at the edge: stored paths keep the Windows form ("D:\QMXSave\2026\...");
// the file functions of this layer turn them into native paths here.
#pragma once

#include <string>

#include "win/error.h"

namespace win {

// A path with a drive letter goes through the process-wide drive map
// (ERROR_PATH_NOT_FOUND for an unknown letter, ERROR_NOT_READY for a missing
// drive); any other path only has its backslashes turned into slashes.
[[nodiscard]] ErrorCode toNativePath(const std::string& path, std::string& out);

// A native absolute path in Windows form through the drive map; false when
// no present drive holds it.
[[nodiscard]] bool toWindowsPath(const std::string& nativePath, std::string& out);

}  // namespace win
