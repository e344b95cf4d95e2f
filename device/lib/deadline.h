#pragma once
// Deadlines of the library's waits on the monotonic clock, so that setting the time of day (which
// this library does) neither stretches nor cuts a wait.
#include <poll.h>
#include <time.h>

#include <cstdint>

namespace devlib {

inline int64_t monotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// A deadline `seconds` from now; seconds <= 0 means none.
struct Deadline {
  int64_t at;
  explicit Deadline(int seconds) : at(seconds > 0 ? monotonicMs() + int64_t{seconds} * 1000 : -1) {}
  static Deadline ms(int64_t ms) {
    Deadline d(0);
    d.at = monotonicMs() + ms;
    return d;
  }
  bool passed() const { return at >= 0 && monotonicMs() >= at; }
  // What is left for poll(): -1 for none, at least 0.
  int left() const {
    if (at < 0) return -1;
    int64_t l = at - monotonicMs();
    return l < 0 ? 0 : static_cast<int>(l > 1000000000 ? 1000000000 : l);
  }
};

// Waits for the events on one descriptor; poll's result (0 time-out, -1 error, EINTR included).
inline int waitFd(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  return poll(&p, 1, timeoutMs);
}

}  // namespace devlib
