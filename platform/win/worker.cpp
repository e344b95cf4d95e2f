#include "win/worker.h"

#include <pthread.h>

#include <condition_variable>
#include <system_error>

namespace win {

struct StopToken::State {
  std::atomic<bool> stop{false};
  std::atomic<std::thread::id> id{};
  std::mutex mutex;
  std::condition_variable wake;   // a stop was asked
  std::condition_variable ended;  // the body has returned and its captures are gone
  bool done = false;

  void request() {
    {
      std::lock_guard lock(mutex);
      stop.store(true);
    }
    wake.notify_all();
  }
};

StopToken::StopToken() : state_(std::make_shared<State>()) {}

bool StopToken::StopRequested() const noexcept { return state_->stop.load(); }

bool StopToken::WaitFor(std::chrono::milliseconds wait) const {
  std::unique_lock lock(state_->mutex);
  return state_->wake.wait_for(lock, wait, [this] { return state_->stop.load(); });
}

const std::atomic<bool>& StopToken::Flag() const noexcept { return state_->stop; }

Worker::Worker(std::string name) : name_(std::move(name)) {}

Worker::~Worker() {
  if (OnWorkerThread()) {
    // The owner goes on its own thread (its last reference was the body's): it cannot join
    // itself, and it ends as soon as this returns.
    RequestStop();
    std::lock_guard control(control_);
    if (thread_.joinable()) thread_.detach();
    return;
  }
  Stop(kDefaultStopBound);
}

std::shared_ptr<StopToken::State> Worker::current() const {
  std::lock_guard lock(stateMutex_);
  return state_;
}

bool Worker::Start(Body body) {
  std::lock_guard control(control_);
  if (Running()) return false;
  if (thread_.joinable()) thread_.join();  // ended already: this returns at once
  auto state = std::make_shared<StopToken::State>();
  {
    // Before the thread exists: its first look at the worker must see it running.
    std::lock_guard lock(stateMutex_);
    state_ = state;
  }
  try {
    thread_ = std::thread([state, name = name_.substr(0, 15), body = std::move(body)]() mutable {
      state->id.store(std::this_thread::get_id());
      pthread_setname_np(pthread_self(), name.c_str());
      body(StopToken(state));
      body = nullptr;  // what the body held goes here, on this thread, before the end is seen
      std::lock_guard lock(state->mutex);
      state->done = true;
      state->ended.notify_all();
    });
  } catch (const std::system_error&) {
    std::lock_guard lock(stateMutex_);
    state_.reset();
    return false;
  }
  return true;
}

void Worker::RequestStop() {
  if (auto state = current()) state->request();
}

bool Worker::Stop(std::chrono::milliseconds bound) {
  if (OnWorkerThread()) {
    RequestStop();
    // Whoever else is stopping this worker joins it once it returns.
    std::unique_lock control(control_, std::try_to_lock);
    if (control.owns_lock()) {
      if (thread_.joinable()) thread_.detach();
      std::lock_guard lock(stateMutex_);
      state_.reset();
    }
    return false;
  }
  std::lock_guard control(control_);
  auto state = current();
  if (!state) return true;
  state->request();
  bool ended = false;
  {
    std::unique_lock lock(state->mutex);
    ended = state->ended.wait_for(lock, bound, [&] { return state->done; });
  }
  if (thread_.joinable()) {
    if (ended) {
      thread_.join();
    } else {
      thread_.detach();  // it keeps its state and its body's captures until it returns
    }
  }
  std::lock_guard lock(stateMutex_);
  state_.reset();
  return ended;
}

bool Worker::Running() const {
  auto state = current();
  if (!state) return false;
  std::lock_guard lock(state->mutex);
  return !state->done;
}

bool Worker::StopRequested() const {
  auto state = current();
  return !state || state->stop.load();
}

bool Worker::OnWorkerThread() const {
  auto state = current();
  return state && state->id.load() == std::this_thread::get_id();
}

}  // namespace win
