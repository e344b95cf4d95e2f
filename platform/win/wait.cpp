#include "win/wait.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <vector>

namespace win {

std::uint32_t waitForSingleObject(Waitable& object, std::uint32_t timeoutMs) {
  Waitable* one[] = {&object};
  return waitForMultipleObjects(one, timeoutMs);
}

std::uint32_t waitForMultipleObjects(std::span<Waitable* const> objects, std::uint32_t timeoutMs) {
  if (objects.empty() || objects.size() > 64) return WAIT_FAILED;
  std::vector<pollfd> fds(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i] == nullptr || objects[i]->waitFd() < 0) return WAIT_FAILED;
    fds[i] = pollfd{objects[i]->waitFd(), POLLIN, 0};
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    for (size_t i = 0; i < objects.size(); ++i) {
      if (objects[i]->tryConsume()) return WAIT_OBJECT_0 + static_cast<std::uint32_t>(i);
    }
    int waitMs = -1;
    if (timeoutMs != INFINITE) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return WAIT_TIMEOUT;
      waitMs = static_cast<int>(left);
    }
    // Several waiters wake on one signal; only the one whose read takes the
    // byte returns, the others poll again.
    int n = poll(fds.data(), fds.size(), waitMs);
    if (n < 0 && errno != EINTR) return WAIT_FAILED;
    for (const pollfd& p : fds) {
      if (p.revents & (POLLNVAL)) return WAIT_FAILED;
    }
  }
}

}  // namespace win
