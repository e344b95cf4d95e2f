#pragma once
// win::Worker: the one thread class of the suite. A thread runs a body until the body returns;
// the body polls (or waits on) its stop token, and a stop is a flag and a bounded join.
//
// Ownership: the body, with everything it captured, moves to the thread and is destroyed there
// when it returns. Capture by shared_ptr (or a counted reference) whatever the body uses, never a
// raw pointer to something its owner frees after Stop: a Stop that runs out of time lets go of
// the thread, which goes on to finish with what it holds, so nothing is freed under it.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace win {

class StopToken {
 public:
  StopToken();  // a token no one ever stops (to run a body inline, in tests)

  bool StopRequested() const noexcept;
  // Sleeps up to `wait`, waking at once when a stop is asked; true when one was asked.
  bool WaitFor(std::chrono::milliseconds wait) const;
  // The flag itself, for code that polls a std::atomic<bool>; valid while the token lives.
  const std::atomic<bool>& Flag() const noexcept;

  struct State;

 private:
  friend class Worker;
  explicit StopToken(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class Worker {
 public:
  using Body = std::function<void(const StopToken&)>;
  static constexpr std::chrono::milliseconds kDefaultStopBound{3000};

  // The name shows in debuggers and `ps -L` (the first 15 bytes).
  explicit Worker(std::string name);
  // Stops with kDefaultStopBound; on the worker's own thread it only asks and lets go.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Runs body on a new thread. False when this worker's thread still runs or none can be made.
  [[nodiscard]] bool Start(Body body);
  // Sets the stop flag and wakes the token's waits; does not wait.
  void RequestStop();
  // Asks to stop and joins within `bound`. True when the thread has ended (or none ran); false
  // when it is still running (it is then left to finish on its own, holding what its body holds)
  // or when called on the worker's own thread, which cannot join itself.
  bool Stop(std::chrono::milliseconds bound);

  // Whether a thread started by this worker and not let go has yet to end.
  bool Running() const;
  // True unless a thread runs that was not asked to stop. A body asks its token instead.
  bool StopRequested() const;
  bool OnWorkerThread() const;
  const std::string& Name() const { return name_; }

 private:
  std::shared_ptr<StopToken::State> current() const;

  const std::string name_;
  std::mutex control_;             // serialises Start and Stop; never taken by the thread's observers
  std::thread thread_;             // under control_
  mutable std::mutex stateMutex_;  // guards state_ only, never held while waiting
  std::shared_ptr<StopToken::State> state_;
};

}  // namespace win
