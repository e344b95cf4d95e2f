#include "ui/clock.h"

#include <chrono>

#include "ui/message_queue.h"

namespace ui {
namespace {

SystemClock& systemClock() {
  static SystemClock* c = new SystemClock;
  return *c;
}

std::atomic<Clock*> installed{nullptr};

}  // namespace

std::int64_t SystemClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Clock& CurrentClock() {
  Clock* c = installed.load();
  return c ? *c : systemClock();
}

void SetClock(Clock* clock) { installed.store(clock); }

void ManualClock::Advance(std::int64_t ms) {
  auto q = detail::CurrentQueue();
  const std::int64_t target = now_.load() + (ms > 0 ? ms : 0);
  for (;;) {
    DispatchPending();
    auto next = detail::NextTimerDue(*q);
    if (!next || *next > target) break;
    if (*next > now_.load()) now_.store(*next);
  }
  now_.store(target);
  DispatchPending();
}

}  // namespace ui
