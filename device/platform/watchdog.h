#pragma once
// The hardware watchdog node is opened, written (a kick, or "V" for the magic close) and asked
// for its time-out (WDIOC_SETTIMEOUT, WDIOC_GETTIMEOUT) through this seam: on the device the real
// node, in tests a recorder on a clock of the test's choosing that bites when the kicks stop.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace devplat {

class WatchdogIo {
 public:
  virtual ~WatchdogIo() = default;
  virtual int open(const char* path, int flags) = 0;
  virtual int close(int fd) = 0;
  virtual ssize_t write(int fd, const void* buf, size_t n) = 0;
  virtual int ioctl(int fd, unsigned long request, int* value) = 0;
};

WatchdogIo& watchdogIo();
void setWatchdogIo(WatchdogIo* io);  // not owned; nullptr restores the real node

class RealWatchdogIo : public WatchdogIo {
 public:
  int open(const char* path, int flags) override;
  int close(int fd) override;
  ssize_t write(int fd, const void* buf, size_t n) override;
  int ioctl(int fd, unsigned long request, int* value) override;
};

// A clock the test moves by hand.
class VirtualClock {
 public:
  int64_t nowMs() const;
  void advanceMs(int64_t ms);

 private:
  mutable std::mutex mu_;
  int64_t now_ = 0;
};

int64_t monotonicMs();

// Records what reaches the watchdog node. The driver's time-out counts in `unitSeconds` (the
// Hi3516 driver counts in 2-second units). Once the node is open and the magic close has not
// been written, the dog bites when a gap between kicks (or from the last kick to now) is longer
// than the time-out. With a log file every event is also appended there as "<event> <ms>", so a
// test reads what another process did.
class WatchdogRecorder : public WatchdogIo {
 public:
  explicit WatchdogRecorder(std::function<int64_t()> nowMs = monotonicMs, int unitSeconds = 1,
                            std::string logFile = "");
  void failOpen(bool fail) { failOpen_ = fail; }

  int open(const char* path, int flags) override;
  int close(int fd) override;
  ssize_t write(int fd, const void* buf, size_t n) override;
  int ioctl(int fd, unsigned long request, int* value) override;

  std::vector<int64_t> kicks() const;
  std::string openedPath() const;
  bool magicClosed() const;
  int timeoutSeconds() const;
  int64_t longestGapMs() const;  // between opening and kicks, and from the last kick to now
  bool bitten() const;

 private:
  void log(const char* event, int64_t value) const;

  std::function<int64_t()> now_;
  int unit_;
  std::string logFile_;
  bool failOpen_ = false;
  mutable std::mutex mu_;
  std::string path_;
  bool open_ = false, magic_ = false;
  int64_t openedAt_ = 0;
  int timeout_ = 60;  // the driver's default
  std::vector<int64_t> kicks_;
};

// Reads a recorder's log file: the kick times, and the longest gap between opening and kicks.
struct WatchdogLog {
  std::vector<int64_t> kicks;
  bool opened = false, magicClosed = false;
  int timeoutSeconds = 0;
  int64_t longestGapMs = 0;
};
WatchdogLog readWatchdogLog(const std::string& hostPath);

}  // namespace devplat
