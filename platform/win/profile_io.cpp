#include "win/profile_io.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <random>

namespace win {

FileStamp StampOf(const struct stat& st) {
  FileStamp s;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  s.size = static_cast<long long>(st.st_size);
  return s;
}

ReadResult ReadWholeFile(const std::string& path, std::string& out, FileStamp* stamp, std::size_t limit) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadResult::Failed;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    ::close(fd);
    return ReadResult::TooLarge;
  }
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);  // a file that shrank while being read
  if (stamp) *stamp = StampOf(st);
  ::close(fd);
  return ReadResult::Ok;
}

std::string UserConfigFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = ::getpwuid(::geteuid());
    home = pw && pw->pw_dir ? pw->pw_dir : "/tmp";
  }
  return std::string(home) + "/.config";
}

std::string WriteTargetOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char buf[PATH_MAX];
  return ::realpath(path.c_str(), buf) ? std::string(buf) : path;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool MakeFolders(const std::string& folder, mode_t mode) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = FolderOf(folder);
  // A parent that cannot be made makes the mkdir below fail, which is what is reported.
  if (parent != folder && parent != "." && parent != "/") (void)MakeFolders(parent, mode);
  if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) return false;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

std::string TempNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 rng{std::random_device{}()};
  const std::string folder = FolderOf(path);
  const auto slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  char tail[40];
  std::snprintf(tail, sizeof tail, ".%d.%u.%08x", static_cast<int>(::getpid()), counter++,
                static_cast<unsigned>(rng()));
  return folder + "/." + base + tail + ".tmp";
}

bool WriteAll(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view data, mode_t mode, FileStamp* written) {
  const std::string temp = TempNameFor(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return false;
  struct stat old {};
  bool ok = true;
  if (::stat(path.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd, data) && ::fsync(fd) == 0;
  struct stat st {};
  ok = ok && ::fstat(fd, &st) == 0;
  const int saved = errno;
  ::close(fd);
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
    SyncFolder(FolderOf(path));
    if (written) *written = StampOf(st);
    return true;
  }
  const int failure = ok ? errno : saved;
  ::unlink(temp.c_str());
  errno = failure;
  return false;
}

// One flock per folder and process: a second descriptor of the same folder would conflict with
// the first even inside one process. Threads of the process take turns on the mutex; the thread
// that holds it may lock again.
struct FolderLock::State {
  std::recursive_mutex mutex;
  int fd = -1;
  int depth = 0;
};

namespace {

std::mutex g_foldersMutex;

FolderLock::State* StateFor(dev_t dev, ino_t ino) {
  static auto* states = new std::map<std::pair<dev_t, ino_t>, std::unique_ptr<FolderLock::State>>();
  std::lock_guard<std::mutex> lock(g_foldersMutex);
  auto& slot = (*states)[{dev, ino}];
  if (!slot) slot = std::make_unique<FolderLock::State>();
  return slot.get();
}

}  // namespace

FolderLock::FolderLock(const std::string& fileInFolder) {
  const int fd = ::open(FolderOf(fileInFolder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return;
  }
  State* state = StateFor(st.st_dev, st.st_ino);
  state->mutex.lock();
  if (state->depth > 0) {
    ::close(fd);  // this thread holds the folder already
  } else {
    int r;
    do {
      r = ::flock(fd, LOCK_EX);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
      ::close(fd);
      state->mutex.unlock();
      return;
    }
    state->fd = fd;
  }
  ++state->depth;
  state_ = state;
}

FolderLock::~FolderLock() {
  if (!state_) return;
  if (--state_->depth == 0) {
    ::close(state_->fd);  // closing the descriptor releases the lock
    state_->fd = -1;
  }
  state_->mutex.unlock();
}

}  // namespace win
