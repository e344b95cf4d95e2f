#include "audio/stream_thread.h"

namespace audio {

void StreamThread::start(std::function<void(const std::atomic<bool>&)> body) {
  stop(std::chrono::milliseconds(3000));
  auto control = std::make_shared<Control>();
  control_ = control;
  thread_ = std::thread([control, body = std::move(body)] {
    body(control->stop);
    std::lock_guard lock(control->mutex);
    control->done = true;
    control->ended.notify_all();
  });
}

bool StreamThread::stop(std::chrono::milliseconds wait) {
  if (!control_) return true;
  control_->stop = true;
  if (onThisThread()) {  // asked from its own callback: it ends after the callback returns
    thread_.detach();
    control_.reset();
    return false;
  }
  bool ended = false;
  {
    std::unique_lock lock(control_->mutex);
    ended = control_->ended.wait_for(lock, wait, [&] { return control_->done; });
  }
  if (thread_.joinable()) {
    if (ended) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }
  control_.reset();
  return ended;
}

}  // namespace audio
