#include "media/streaming_thread.h"

#include <chrono>
#include <thread>

namespace media {

StreamingThread::~StreamingThread() {
  requestStop();
  waitStopped(5000);
}

void StreamingThread::start(com::ComPtr<com::IUnknown> keepAlive, std::function<void()> body) {
  auto state = std::make_shared<State>();
  state_ = state;
  std::thread([state, keep = std::move(keepAlive), body = std::move(body)]() mutable {
    body();
    body = nullptr;
    {
      std::lock_guard lock(state->mutex);
      state->finished = true;
      state->done.notify_all();
    }
    keep.reset();  // may be the last reference: the owner goes only after the thread is done with it
  }).detach();
}

void StreamingThread::requestStop() {
  if (state_) state_->stop = true;
}

bool StreamingThread::waitStopped(int timeoutMs) {
  if (!state_) return true;
  std::unique_lock lock(state_->mutex);
  bool done = state_->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return state_->finished; });
  if (done) {
    lock.unlock();
    state_.reset();
  }
  return done;
}

bool StreamingThread::running() const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return !state_->finished;
}

}  // namespace media
