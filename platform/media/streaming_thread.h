// A worker thread that ends on a flag with a bounded wait. The thread keeps a reference to the
// object it works for, so a wait that times out can never free that object under it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "com/ptr.h"

namespace media {

class StreamingThread {
 public:
  StreamingThread() = default;
  StreamingThread(const StreamingThread&) = delete;
  StreamingThread& operator=(const StreamingThread&) = delete;
  ~StreamingThread();

  // body runs until it returns; it should poll stopRequested().
  void start(com::ComPtr<com::IUnknown> keepAlive, std::function<void()> body);
  void requestStop();
  // Waits for the body to end; false when it is still running after timeoutMs.
  bool waitStopped(int timeoutMs);
  bool stopRequested() const { return state_ && state_->stop.load(); }
  bool running() const;

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::atomic<bool> stop{false};
  };
  std::shared_ptr<State> state_;
};

}  // namespace media
