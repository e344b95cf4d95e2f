// The layer's time source. Timers read it; tests replace it with a clock they step.
#pragma once

#include <atomic>
#include <cstdint>

namespace ui {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a monotonic scale.
  virtual std::int64_t NowMs() const = 0;
  // A manual clock never arms real-time wake-ups; time moves only when the test says.
  virtual bool IsManual() const { return false; }
};

class SystemClock final : public Clock {
 public:
  std::int64_t NowMs() const override;
};

// Test clock. Advance() steps through every timer deadline of the calling thread in
// order, delivering each WM_TIMER (and whatever it posts) before moving on.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t startMs = 0) : now_(startMs) {}
  std::int64_t NowMs() const override { return now_.load(); }
  bool IsManual() const override { return true; }
  void Advance(std::int64_t ms);

 private:
  std::atomic<std::int64_t> now_;
};

// The clock in force; the system clock unless a test installed another.
Clock& CurrentClock();
// Installs a clock (nullptr restores the system clock). The caller keeps it alive
// while installed. Install before creating timers.
void SetClock(Clock* clock);

}  // namespace ui
