// Folders (CreateDirectory / RemoveDirectory) and the folder-path helper.
#pragma once

#include <string>

#include "win/error.h"

namespace win {

// ERROR_ALREADY_EXISTS when the path exists, ERROR_PATH_NOT_FOUND when its
// parent is missing.
ErrorCode createDirectory(const std::string& path);

// ERROR_DIR_NOT_EMPTY, ERROR_FILE_NOT_FOUND, ERROR_DIRECTORY (not a folder).
ErrorCode removeDirectory(const std::string& path);

// Creates every missing folder of a path ("D:\QMXSave\2026\12\19\"); true
// when the path is a folder afterwards. The drive root itself is never created.
bool makeFolderPath(const std::string& path);

}  // namespace win
