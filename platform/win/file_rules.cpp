#include "win/file_rules.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "win/path.h"

namespace win {
namespace {

// Why a path could not be found: its file, or a folder on the way.
ErrorCode notFound(const std::string& native) {
  size_t slash = native.rfind('/');
  if (slash == std::string::npos) return ERROR_FILE_NOT_FOUND;
  std::string parent = slash == 0 ? "/" : native.substr(0, slash);
  struct stat st {};
  if (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

ErrorCode statError(const std::string& native, int err) {
  return err == ENOENT ? notFound(native) : errorFromErrno(err);
}

// Holds a shared lock on a regular file while it is deleted or renamed, so
// no writer can take it in between. busy is set when a writer holds it.
class ReaderProbe {
 public:
  explicit ReaderProbe(const std::string& native) {
    fd_ = open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ >= 0 && flock(fd_, LOCK_SH | LOCK_NB) != 0) busy_ = errno == EWOULDBLOCK;
  }
  ~ReaderProbe() {
    if (fd_ >= 0) close(fd_);
  }
  bool busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
};

bool fileLocked(const std::string& native) { return ReaderProbe(native).busy(); }

// True when some regular file below dir is held by a writer.
bool treeHasLockedFile(const std::string& dir, int depth = 0) {
  if (depth > 64) return false;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return false;
  bool locked = false;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir + "/" + name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      locked = treeHasLockedFile(path, depth + 1);
    } else if (S_ISREG(st.st_mode)) {
      locked = fileLocked(path);
    }
    if (locked) break;
  }
  closedir(d);
  return locked;
}

ErrorCode renameNoReplace(const std::string& from, const std::string& to, bool isDir) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return ERROR_SUCCESS;
  int err = errno;
  if (err == EEXIST) return ERROR_ALREADY_EXISTS;
  if (err == ENOENT) return notFound(to);
  if (err != EINVAL && err != ENOSYS) return errorFromErrno(err);
  // Filesystems without no-replace renames: a hard link fails on an
  // existing target; folders are checked first.
  if (!isDir) {
    if (link(from.c_str(), to.c_str()) == 0) {
      unlink(from.c_str());
      return ERROR_SUCCESS;
    }
    if (errno == EEXIST) return ERROR_ALREADY_EXISTS;
  }
  struct stat st {};
  if (lstat(to.c_str(), &st) == 0) return ERROR_ALREADY_EXISTS;
  if (rename(from.c_str(), to.c_str()) == 0) return ERROR_SUCCESS;
  return errorFromErrno(errno);
}

}  // namespace

ErrorCode lockExclusive(int fd) {
  if (fd < 0) return ERROR_INVALID_HANDLE;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return ERROR_SUCCESS;
  return errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : errorFromErrno(errno);
}

ErrorCode openExclusiveWriter(const std::string& path, CreateMode mode, int& fd) {
  fd = -1;
  std::string native;
  if (ErrorCode e = toNativePath(path, native); e != ERROR_SUCCESS) return e;
  int flags = O_RDWR | O_CLOEXEC | O_NOCTTY;
  switch (mode) {
    case CreateMode::CreateAlways:
    case CreateMode::OpenAlways: flags |= O_CREAT; break;
    case CreateMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
    case CreateMode::OpenExisting: break;
  }
  int f = open(native.c_str(), flags, 0666);
  if (f < 0) {
    int err = errno;
    if (err == EEXIST) return ERROR_FILE_EXISTS;
    return statError(native, err);
  }
  if (ErrorCode e = lockExclusive(f); e != ERROR_SUCCESS) {
    close(f);
    return e;
  }
  if (mode == CreateMode::CreateAlways && ftruncate(f, 0) != 0) {
    ErrorCode e = errorFromErrno(errno);
    close(f);
    return e;
  }
  fd = f;
  return ERROR_SUCCESS;
}

ErrorCode deleteFile(const std::string& path) {
  std::string native;
  if (ErrorCode e = toNativePath(path, native); e != ERROR_SUCCESS) return e;
  struct stat st {};
  if (lstat(native.c_str(), &st) != 0) return statError(native, errno);
  if (S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
  if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) return ERROR_ACCESS_DENIED;
  ReaderProbe probe(native);
  if (probe.busy()) return ERROR_SHARING_VIOLATION;
  if (unlink(native.c_str()) != 0) return statError(native, errno);
  return ERROR_SUCCESS;
}

ErrorCode deleteFileAt(int dirFd, const std::string& name) {
  if (dirFd < 0) return ERROR_INVALID_HANDLE;
  if (name.empty() || name.find('/') != std::string::npos) return ERROR_INVALID_PARAMETER;
  int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    if (err == ELOOP) return ERROR_ACCESS_DENIED;  // a symbolic link
    return err == ENOENT ? ERROR_FILE_NOT_FOUND : errorFromErrno(err);
  }
  struct stat st {};
  ErrorCode result = ERROR_SUCCESS;
  if (fstat(fd, &st) != 0) {
    result = errorFromErrno(errno);
  } else if (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0) {
    result = ERROR_ACCESS_DENIED;
  } else if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    result = errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : errorFromErrno(errno);
  } else if (unlinkat(dirFd, name.c_str(), 0) != 0) {
    result = errorFromErrno(errno);
  }
  close(fd);
  return result;
}

ErrorCode moveFile(const std::string& from, const std::string& to) {
  std::string src;
  std::string dst;
  if (ErrorCode e = toNativePath(from, src); e != ERROR_SUCCESS) return e;
  if (ErrorCode e = toNativePath(to, dst); e != ERROR_SUCCESS) return e;
  struct stat st {};
  if (lstat(src.c_str(), &st) != 0) return statError(src, errno);
  if (S_ISDIR(st.st_mode)) {
    if (treeHasLockedFile(src)) return ERROR_SHARING_VIOLATION;
    return renameNoReplace(src, dst, true);
  }
  ReaderProbe probe(src);
  if (probe.busy()) return ERROR_SHARING_VIOLATION;
  return renameNoReplace(src, dst, false);
}

}  // namespace win
