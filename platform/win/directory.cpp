#include "win/directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "win/file_find.h"
#include "win/file_rules.h"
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

namespace {

ErrorCode deleteTree(const std::string& native, int depth) {
  struct stat st {};
  if (lstat(native.c_str(), &st) != 0) return errno == ENOENT ? ERROR_FILE_NOT_FOUND : errorFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) {
    // The shell deletes read-only files too.
    if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) chmod(native.c_str(), st.st_mode | S_IWUSR);
    return deleteFile(native);
  }
  if (depth > 128) return ERROR_FILENAME_EXCED_RANGE;
  DIR* d = opendir(native.c_str());
  if (d == nullptr) return errorFromErrno(errno);
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(d);
  for (const std::string& name : names) {
    if (ErrorCode e = deleteTree(native + "/" + name, depth + 1); e != ERROR_SUCCESS) return e;
  }
  return removeDirectory(native);
}

}  // namespace

ErrorCode deletePath(const std::string& path) {
  std::string native;
  if (ErrorCode e = toNativePath(path, native); e != ERROR_SUCCESS) return e;
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return deleteTree(native, 0);
}

bool makeFolderPath(const std::string& path) {
  if (getFileAttributes(path) == FILE_ATTRIBUTE_DIRECTORY) return true;
  // Create each prefix up to a separator, and the whole path, except the first (the root).
  bool first = true;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '\\' && path[i] != '/') continue;
    // A prefix that exists already (or is the drive's root) gives an error here; the final check decides.
    if (!first && i > 0) (void)createDirectory(path.substr(0, i));
    first = false;
  }
  char last = path.empty() ? '\\' : path.back();
  if (last != '\\' && last != '/') (void)createDirectory(path);  // checked just below
  return getFileAttributes(path) == FILE_ATTRIBUTE_DIRECTORY;
}

}  // namespace win
