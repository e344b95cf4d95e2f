#include "win/named_object.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace win::detail {
namespace {

bool privateFolder(const std::string& dir) {
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0) {
    if (errno != ENOENT || mkdir(dir.c_str(), 0700) != 0) {
      if (errno != EEXIST) return false;
    }
    if (lstat(dir.c_str(), &st) != 0) return false;
  }
  // Refuse a folder another user could have planted or can write to.
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// Object names may hold any character (Windows allows "Global\\..."); keep a
// safe file name by escaping everything but a plain set.
std::string encodeName(const std::string& name) {
  std::string out = "o-";
  for (unsigned char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

class FolderGuard {
 public:
  explicit FolderGuard(const std::string& dir) {
    fd_ = open((dir + "/.guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0) {
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderGuard() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

bool sameFamily(ObjectKind a, ObjectKind b) { return (a == ObjectKind::Mutex) == (b == ObjectKind::Mutex); }

ErrorCode initialise(int fd, ObjectKind kind, const std::string& fifoPath) {
  unsigned char meta[16] = {};
  meta[0] = static_cast<unsigned char>(kind);
  if (ftruncate(fd, 0) != 0 || pwrite(fd, meta, sizeof meta, 0) != static_cast<ssize_t>(sizeof meta))
    return errorFromErrno(errno);
  if (kind != ObjectKind::Mutex) {
    unlink(fifoPath.c_str());
    if (mkfifo(fifoPath.c_str(), 0600) != 0) return errorFromErrno(errno);
  }
  return ERROR_SUCCESS;
}

}  // namespace

ErrorCode objectFolder(std::string& out) {
  // One folder per user for every process of that user, whatever its
  // environment: the manager and the programs it starts must agree.
  std::string uid = std::to_string(geteuid());
  std::string candidates[] = {"/dev/shm/zpt-objects-" + uid, "", "/tmp/zpt-objects-" + uid};
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run != nullptr && run[0] == '/')
    candidates[1] = std::string(run) + "/zpt-objects";
  for (const std::string& dir : candidates) {
    if (!dir.empty() && privateFolder(dir)) {
      out = dir;
      return ERROR_SUCCESS;
    }
  }
  return ERROR_ACCESS_DENIED;
}

bool tryLockOwner(int metaFd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_len = 1;
  while (fcntl(metaFd, F_OFD_SETLK, &fl) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

void unlockOwner(int metaFd) {
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_len = 1;
  while (fcntl(metaFd, F_OFD_SETLK, &fl) != 0 && errno == EINTR) {
  }
}

ErrorCode openObject(const std::string& name, ObjectKind kind, bool create, ObjectHandle& out, bool* existed,
                     bool* createdNew, bool ownIfNew) {
  if (existed != nullptr) *existed = false;
  if (createdNew != nullptr) *createdNew = false;
  if (name.empty()) return ERROR_INVALID_NAME;
  std::string dir;
  if (ErrorCode e = objectFolder(dir); e != ERROR_SUCCESS) return e;
  std::string base = dir + "/" + encodeName(name);
  if (base.size() - dir.size() > 240) return ERROR_FILENAME_EXCED_RANGE;
  std::string metaPath = base + ".obj";
  std::string fifoPath = base + ".fifo";

  FolderGuard guard(dir);
  if (!guard.ok()) return errorFromErrno(errno);
  int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
  int fd = open(metaPath.c_str(), flags, 0600);
  if (fd < 0) return errno == ENOENT ? ERROR_FILE_NOT_FOUND : errorFromErrno(errno);

  bool live = flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!live) {
    // Nobody holds it: new, or left over by processes that died.
    if (!create) {
      unlink(metaPath.c_str());
      unlink(fifoPath.c_str());
      close(fd);
      return ERROR_FILE_NOT_FOUND;
    }
    if (ErrorCode e = initialise(fd, kind, fifoPath); e != ERROR_SUCCESS) {
      close(fd);
      return e;
    }
    if (ownIfNew && kind == ObjectKind::Mutex && !tryLockOwner(fd)) {
      ErrorCode e = errorFromErrno(errno);
      close(fd);
      return e;
    }
    if (createdNew != nullptr) *createdNew = true;
  } else {
    char stored = 0;
    if (pread(fd, &stored, 1, 0) != 1 || !sameFamily(static_cast<ObjectKind>(stored), kind)) {
      close(fd);
      return ERROR_INVALID_HANDLE;
    }
    kind = static_cast<ObjectKind>(stored);
    if (existed != nullptr) *existed = true;
  }
  // Downgrade (or take) the shared lock that marks this handle as live.
  if (flock(fd, LOCK_SH) != 0) {
    close(fd);
    return errorFromErrno(errno);
  }
  int fifo = -1;
  if (kind != ObjectKind::Mutex) {
    fifo = open(fifoPath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fifo < 0) {
      ErrorCode e = errorFromErrno(errno);
      close(fd);
      return e;
    }
  }
  out.metaFd = fd;
  out.fifoFd = fifo;
  out.name = name;
  out.kind = kind;
  return ERROR_SUCCESS;
}

void closeObject(ObjectHandle& handle) {
  if (handle.metaFd < 0) return;
  std::string dir;
  if (objectFolder(dir) != ERROR_SUCCESS) {
    if (handle.fifoFd >= 0) close(handle.fifoFd);
    close(handle.metaFd);
    handle = ObjectHandle{};
    return;
  }
  FolderGuard guard(dir);
  if (handle.fifoFd >= 0) close(handle.fifoFd);
  close(handle.metaFd);
  std::string base = dir + "/" + encodeName(handle.name);
  int fd = open((base + ".obj").c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      unlink((base + ".obj").c_str());
      unlink((base + ".fifo").c_str());
    }
    close(fd);
  }
  handle = ObjectHandle{};
}

}  // namespace win::detail
