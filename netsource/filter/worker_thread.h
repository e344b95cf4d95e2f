#pragma once
// A thread that ends on a flag and a bounded wait. The body holds whatever it uses (the filter
// keeps itself alive through a reference the body owns), so a wait that runs out only lets go
// of the thread; it never frees anything under it.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zpt {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // False when a thread still runs or cannot be made.
    bool start(std::function<void(const std::atomic<bool>& stop)> body);
    void requestStop();
    // Asks to stop and waits; true when the thread ended in time.
    bool stop(int timeoutMs);
    bool running() const;
    bool stopRequested() const;

private:
    struct State {
        std::atomic<bool> stop{false};
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace zpt
