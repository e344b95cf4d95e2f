#pragma once
// The sender's run switch (SEND_Start / SEND_Pause), shared by its threads.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace sendaudio {

class RunGate {
 public:
  void Set(bool open) {
    {
      std::lock_guard lock(mutex_);
      open_ = open;
    }
    changed_.notify_all();
  }
  // Waits up to `wait` for the gate to open; whether it is open.
  bool WaitOpen(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

}  // namespace sendaudio
