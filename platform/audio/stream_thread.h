#pragma once
// A device thread that ends on a flag and a bounded wait. What the thread uses lives in a
// shared state object, so a wait that times out leaves the thread running on memory it owns.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace audio {

class StreamThread {
 public:
  StreamThread() = default;
  ~StreamThread() { stop(std::chrono::milliseconds(3000)); }
  StreamThread(const StreamThread&) = delete;
  StreamThread& operator=(const StreamThread&) = delete;

  // Runs body(stopFlag) on a new thread; body must return soon after the flag turns true.
  void start(std::function<void(const std::atomic<bool>&)> body);
  // Sets the flag and waits up to `wait`; false when the thread has not ended by then (it is
  // then left to finish on its own).
  bool stop(std::chrono::milliseconds wait);
  bool running() const { return control_ != nullptr; }
  bool onThisThread() const { return thread_.get_id() == std::this_thread::get_id(); }

 private:
  struct Control {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
  };
  std::shared_ptr<Control> control_;
  std::thread thread_;
};

}  // namespace audio
