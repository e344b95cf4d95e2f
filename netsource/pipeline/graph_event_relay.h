#pragma once
// Carries graph events from worker threads to the filter. Threads share the relay, not the
// filter: once the filter detaches it, late events from a thread that outlived a stop are dropped.
#include <functional>
#include <mutex>

namespace pipeline {

class GraphEventRelay {
 public:
  using Target = std::function<void(long code, long param1, long param2)>;
  void attach(Target target) {
    std::lock_guard<std::mutex> lock(mutex_);
    target_ = std::move(target);
  }
  void detach() { attach(nullptr); }
  void post(long code, long param1, long param2) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (target_) target_(code, param1, param2);
  }

 private:
  std::mutex mutex_;
  Target target_;
};

}  // namespace pipeline
