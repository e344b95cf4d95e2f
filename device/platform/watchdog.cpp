#include "device/platform/watchdog.h"

#include <fcntl.h>
#include <linux/watchdog.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "device/platform/path_root.h"

namespace devplat {

namespace {
std::atomic<WatchdogIo*> installed{nullptr};
constexpr int kFd = 30000;
}  // namespace

WatchdogIo& watchdogIo() {
  static RealWatchdogIo real;
  WatchdogIo* w = installed.load();
  return w != nullptr ? *w : real;
}

void setWatchdogIo(WatchdogIo* io) { installed.store(io); }

int RealWatchdogIo::open(const char* path, int flags) { return ::open(devicePath(path).c_str(), flags | O_CLOEXEC); }
int RealWatchdogIo::close(int fd) { return ::close(fd); }
ssize_t RealWatchdogIo::write(int fd, const void* buf, size_t n) { return ::write(fd, buf, n); }
int RealWatchdogIo::ioctl(int fd, unsigned long request, int* value) { return ::ioctl(fd, request, value); }

int64_t VirtualClock::nowMs() const {
  std::lock_guard<std::mutex> lock(mu_);
  return now_;
}

void VirtualClock::advanceMs(int64_t ms) {
  std::lock_guard<std::mutex> lock(mu_);
  now_ += ms;
}

int64_t monotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

WatchdogRecorder::WatchdogRecorder(std::function<int64_t()> nowMs, int unitSeconds, std::string logFile)
    : now_(std::move(nowMs)), unit_(unitSeconds), logFile_(std::move(logFile)) {}

void WatchdogRecorder::log(const char* event, int64_t value) const {
  if (logFile_.empty()) return;
  if (FILE* f = std::fopen(logFile_.c_str(), "ae")) {
    std::fprintf(f, "%s %lld\n", event, static_cast<long long>(value));
    std::fclose(f);
  }
}

int WatchdogRecorder::open(const char* path, int) {
  std::lock_guard<std::mutex> lock(mu_);
  if (failOpen_ || open_) {
    errno = failOpen_ ? ENOENT : EBUSY;
    return -1;
  }
  path_ = path ? path : "";
  open_ = true;
  magic_ = false;
  openedAt_ = now_();
  log("open", openedAt_);
  return kFd;
}

int WatchdogRecorder::close(int fd) {
  std::lock_guard<std::mutex> lock(mu_);
  if (fd != kFd || !open_) {
    errno = EBADF;
    return -1;
  }
  open_ = false;
  log("close", now_());
  return 0;
}

ssize_t WatchdogRecorder::write(int fd, const void* buf, size_t n) {
  std::lock_guard<std::mutex> lock(mu_);
  if (fd != kFd || !open_) {
    errno = EBADF;
    return -1;
  }
  const char* c = static_cast<const char*>(buf);
  if (std::find(c, c + n, 'V') != c + n) {
    magic_ = true;
    log("magic", now_());
  }
  kicks_.push_back(now_());
  log("kick", kicks_.back());
  return static_cast<ssize_t>(n);
}

int WatchdogRecorder::ioctl(int fd, unsigned long request, int* value) {
  std::lock_guard<std::mutex> lock(mu_);
  if (fd != kFd || !open_) {
    errno = EBADF;
    return -1;
  }
  if (request == WDIOC_SETTIMEOUT) {
    timeout_ = *value * unit_;
    log("timeout", timeout_);
    return 0;
  }
  if (request == WDIOC_GETTIMEOUT) {
    *value = timeout_ / unit_;
    return 0;
  }
  if (request == WDIOC_KEEPALIVE) {
    kicks_.push_back(now_());
    log("kick", kicks_.back());
    return 0;
  }
  errno = ENOTTY;
  return -1;
}

std::vector<int64_t> WatchdogRecorder::kicks() const {
  std::lock_guard<std::mutex> lock(mu_);
  return kicks_;
}
std::string WatchdogRecorder::openedPath() const {
  std::lock_guard<std::mutex> lock(mu_);
  return path_;
}
bool WatchdogRecorder::magicClosed() const {
  std::lock_guard<std::mutex> lock(mu_);
  return magic_;
}
int WatchdogRecorder::timeoutSeconds() const {
  std::lock_guard<std::mutex> lock(mu_);
  return timeout_;
}

int64_t WatchdogRecorder::longestGapMs() const {
  std::lock_guard<std::mutex> lock(mu_);
  int64_t last = openedAt_, gap = 0;
  for (int64_t k : kicks_) {
    gap = std::max(gap, k - last);
    last = k;
  }
  if (!magic_ && (open_ || !kicks_.empty())) gap = std::max(gap, now_() - last);
  return gap;
}

bool WatchdogRecorder::bitten() const {
  int64_t gap = longestGapMs();
  std::lock_guard<std::mutex> lock(mu_);
  return (open_ || !kicks_.empty()) && gap > static_cast<int64_t>(timeout_) * 1000;
}

WatchdogLog readWatchdogLog(const std::string& hostPath) {
  WatchdogLog out;
  std::ifstream in(hostPath);
  std::string event;
  long long value = 0;
  int64_t last = 0;
  while (in >> event >> value) {
    if (event == "open") {
      out.opened = true;
      last = value;
    } else if (event == "kick") {
      out.longestGapMs = std::max<int64_t>(out.longestGapMs, value - last);
      last = value;
      out.kicks.push_back(value);
    } else if (event == "magic") {
      out.magicClosed = true;
    } else if (event == "timeout") {
      out.timeoutSeconds = static_cast<int>(value);
    }
  }
  return out;
}

}  // namespace devplat
