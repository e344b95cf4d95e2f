// Folders (CreateDirectory / RemoveDirectory) and the folder-path helper.
#pragma once

#include <string>

#include "win/error.h"

namespace win {

// ERROR_ALREADY_EXISTS when the path exists, ERROR_PATH_NOT_FOUND when its
// parent is missing.
[[nodiscard]] ErrorCode createDirectory(const std::string& path);

// ERROR_DIR_NOT_EMPTY, ERROR_FILE_NOT_FOUND, ERROR_DIRECTORY (not a folder).
[[nodiscard]] ErrorCode removeDirectory(const std::string& path);

// Creates every missing folder of a path ("D:\QMXSave\2026\12\19\"); true
// when the path is a folder afterwards. The drive root itself is never created.
[[nodiscard]] bool makeFolderPath(const std::string& path);

// Deletes a file or a whole folder tree (the shell's delete operation, no
// confirmation). Stops at the first entry that cannot go, e.g. a file a
// writer holds (ERROR_SHARING_VIOLATION), and returns its error; symbolic
// links are removed, never followed.
[[nodiscard]] ErrorCode deletePath(const std::string& path);

}  // namespace win
