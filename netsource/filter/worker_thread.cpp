#include "netsource/filter/worker_thread.h"

#include <chrono>
#include <system_error>

namespace zpt {

WorkerThread::~WorkerThread() {
    if (!thread_.joinable()) return;
    requestStop();
    // The last reference may go on the thread itself: it cannot join itself.
    if (thread_.get_id() == std::this_thread::get_id() || !stop(3000)) {
        if (thread_.joinable()) thread_.detach();
    }
}

bool WorkerThread::start(std::function<void(const std::atomic<bool>& stop)> body) {
    if (running()) return false;
    if (thread_.joinable()) thread_.join();
    auto state = std::make_shared<State>();
    try {
        thread_ = std::thread([state, body = std::move(body)] {
            body(state->stop);
            std::lock_guard<std::mutex> lock(state->mutex);
            state->done = true;
            state->ended.notify_all();
        });
    } catch (const std::system_error&) {
        return false;
    }
    state_ = state;
    return true;
}

void WorkerThread::requestStop() {
    if (state_) state_->stop.store(true);
}

bool WorkerThread::stop(int timeoutMs) {
    if (!state_) return true;
    state_->stop.store(true);
    if (!thread_.joinable()) return true;
    if (thread_.get_id() == std::this_thread::get_id()) return false;
    std::unique_lock<std::mutex> lock(state_->mutex);
    const bool ended = state_->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return state_->done; });
    lock.unlock();
    if (ended) thread_.join();
    else thread_.detach();
    return ended;
}

bool WorkerThread::running() const {
    if (!state_ || !thread_.joinable()) return false;
    std::lock_guard<std::mutex> lock(state_->mutex);
    return !state_->done;
}

bool WorkerThread::stopRequested() const { return state_ && state_->stop.load(); }

}  // namespace zpt
