#include "win/directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "win/file_find.h"
#include "win/path.h"

namespace win {

ErrorCode createDirectory(const std::string& path) {
  std::string native;
  if (ErrorCode e = toNativePath(path, native); e != ERROR_SUCCESS) return e;
  if (mkdir(native.c_str(), 0777) == 0) return ERROR_SUCCESS;
  if (errno == ENOENT || errno == ENOTDIR) return ERROR_PATH_NOT_FOUND;
  return errorFromErrno(errno);
}

ErrorCode removeDirectory(const std::string& path) {
  std::string native;
  if (ErrorCode e = toNativePath(path, native); e != ERROR_SUCCESS) return e;
  if (rmdir(native.c_str()) == 0) return ERROR_SUCCESS;
  switch (errno) {
    case ENOTEMPTY:
    case EEXIST: return ERROR_DIR_NOT_EMPTY;
    case ENOTDIR: return ERROR_DIRECTORY;
    default: return errorFromErrno(errno);
  }
}

bool makeFolderPath(const std::string& path) {
  if (getFileAttributes(path) == FILE_ATTRIBUTE_DIRECTORY) return true;
  // Create each prefix up to a separator, and the whole path, except the first (the root).
  bool first = true;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '\\' && path[i] != '/') continue;
    if (!first && i > 0) createDirectory(path.substr(0, i));
    first = false;
  }
  char last = path.empty() ? '\\' : path.back();
  if (last != '\\' && last != '/') createDirectory(path);
  return getFileAttributes(path) == FILE_ATTRIBUTE_DIRECTORY;
}

}  // namespace win
