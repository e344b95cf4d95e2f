#include "topqm/testing/poll_host.h"

#include <poll.h>

#include <algorithm>

namespace topq::testing {

bool PollHost::watchSocket(int fd) {
  if (failWatch) return false;
  fds_.insert(fd);
  return true;
}

void PollHost::armSearchTimer(unsigned milliseconds) {
  timer_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

bool PollHost::step(topqm::DiscoveryModule& module, std::chrono::steady_clock::time_point end) {
  const auto now = std::chrono::steady_clock::now();
  if (now >= end) return false;
  if (timer_ && now >= *timer_) {
    module.onSearchTimer();
    return true;
  }
  auto until = end;
  if (timer_) until = std::min(until, *timer_);
  std::vector<pollfd> p;
  for (int fd : fds_) p.push_back({fd, POLLIN, 0});
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
  if (poll(p.data(), p.size(), static_cast<int>(std::min<long long>(wait, 50))) > 0) {
    for (const auto& e : p)
      if (e.revents & POLLIN) module.onSocketReadable(e.fd);
  }
  return true;
}

void PollHost::runFor(topqm::DiscoveryModule& module, std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  while (step(module, end)) {
  }
}

void PollHost::runUntil(topqm::DiscoveryModule& module, std::size_t count, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (records.size() < count && step(module, end)) {
  }
}

}  // namespace topq::testing
