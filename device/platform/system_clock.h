#pragma once
// Setting the system clock goes through this seam so that tests (which run as root) record the
// time they would set instead of stepping the machine's clock.
#include <sys/time.h>

#include <mutex>
#include <vector>

namespace devplat {

class SystemClock {
 public:
  virtual ~SystemClock() = default;
  // As settimeofday(2); -1 with errno set on failure.
  virtual int set(const timeval& tv) = 0;
};

SystemClock& systemClock();
void setSystemClock(SystemClock* clock);  // not owned; nullptr restores the real clock

// settimeofday. Under a scratch root (MQT_ROOT set) it refuses with EPERM: a run against a
// simulated device never steps the host's clock, even when a test forgot its recorder.
class RealSystemClock : public SystemClock {
 public:
  int set(const timeval& tv) override;
};

class ClockRecorder : public SystemClock {
 public:
  int set(const timeval& tv) override;
  std::vector<timeval> calls() const;
  void failWith(int error) { fail_ = error; }  // 0: succeed

 private:
  mutable std::mutex mu_;
  std::vector<timeval> calls_;
  int fail_ = 0;
};

}  // namespace devplat
