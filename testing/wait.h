#pragma once
// Bounded waits on a condition, instead of fixed sleeps.
#include <chrono>
#include <thread>

namespace zpt::test {

// Polls done() every stepMs until it holds or timeoutMs have passed; whether it held.
template <class F>
bool waitUntil(F done, int timeoutMs = 3000, int stepMs = 5) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
  }
  return true;
}

// For a check that something does not happen: true when happened() stays false for ms (it
// returns as soon as it does happen).
template <class F>
bool staysFalse(F happened, int ms, int stepMs = 5) {
  return !waitUntil(happened, ms, stepMs);
}

}  // namespace zpt::test
