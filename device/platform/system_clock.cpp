#include "device/platform/system_clock.h"

#include <cerrno>

#include <atomic>

#include "device/platform/path_root.h"

namespace devplat {

namespace {
std::atomic<SystemClock*> installed{nullptr};
}

SystemClock& systemClock() {
  static RealSystemClock real;
  SystemClock* c = installed.load();
  return c != nullptr ? *c : real;
}

void setSystemClock(SystemClock* clock) { installed.store(clock); }

int RealSystemClock::set(const timeval& tv) {
  if (!deviceRoot().empty()) {
    errno = EPERM;
    return -1;
  }
  return settimeofday(&tv, nullptr);
}

int ClockRecorder::set(const timeval& tv) {
  std::lock_guard<std::mutex> lock(mu_);
  if (fail_ != 0) {
    errno = fail_;
    return -1;
  }
  calls_.push_back(tv);
  return 0;
}

std::vector<timeval> ClockRecorder::calls() const {
  std::lock_guard<std::mutex> lock(mu_);
  return calls_;
}

}  // namespace devplat
