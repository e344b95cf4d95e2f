#include "ui/message_queue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <vector>

#include "ui/clock.h"

// Qt hands posted events over with its own futex-based locks, which ThreadSanitizer
// cannot see; tell it about that hand-off so it does not report the event itself.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define ZPT_HANDOFF_RELEASE(p) __tsan_release(p)
#define ZPT_HANDOFF_ACQUIRE(p) __tsan_acquire(p)
#else
#define ZPT_HANDOFF_RELEASE(p) ((void)(p))
#define ZPT_HANDOFF_ACQUIRE(p) ((void)(p))
#endif

namespace ui::detail {
namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Lives on the owner thread; turns wake-ups and Qt timer ticks into DispatchPending.
class Waker final : public QObject {
 public:
  explicit Waker(ThreadQueue* q) : queue_(q) {}
  ~Waker() override {
    if (queue_) {
      std::lock_guard lock(queue_->mu);
      queue_->waker = nullptr;
    }
  }
  void Detach() { queue_ = nullptr; }
  void Arm(int delayMs) {
    if (timerId_) killTimer(timerId_);
    timerId_ = startTimer(std::max(0, delayMs), Qt::PreciseTimer);
  }
  void Disarm() {
    if (timerId_) killTimer(timerId_);
    timerId_ = 0;
  }

 protected:
  bool event(QEvent* e) override {
    ZPT_HANDOFF_ACQUIRE(e);
    if (e->type() == kWakeEvent) {
      if (queue_) {
        std::lock_guard lock(queue_->mu);
        queue_->wakePosted = false;
      }
      DispatchPending();
      return true;
    }
    return QObject::event(e);
  }
  void timerEvent(QTimerEvent* e) override {
    if (e->timerId() != timerId_) return;
    Disarm();
    DispatchPending();
  }

 private:
  ThreadQueue* queue_;
  int timerId_ = 0;
};

// Closes the thread's queue when the thread ends, so senders waiting on it fail.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    queue->Close();
    // Thread-local destructors run before Qt drops the thread's own data, so a waker
    // of a thread other than the application's can still be deleted here.
    QObject* w = nullptr;
    {
      std::lock_guard lock(queue->mu);
      w = queue->waker;
    }
    if (w && !w->parent()) delete w;
  }
};
thread_local QueueHolder tlsQueue;

}  // namespace

ThreadQueue::ThreadQueue() : thread(std::this_thread::get_id()) {}

ThreadQueue::~ThreadQueue() {
  // The waker is owned by Qt (the application object or the thread's own teardown);
  // here it only loses its link back.
  if (waker) static_cast<Waker*>(waker)->Detach();
}

void ThreadQueue::WakeLocked() {
  if (waker && !wakePosted) {
    wakePosted = true;
    auto* e = new QEvent(kWakeEvent);
    ZPT_HANDOFF_RELEASE(e);
    QCoreApplication::postEvent(waker, e);
  }
  cv.notify_all();
}

void ThreadQueue::EnsureWaker() {
  {
    std::lock_guard lock(mu);
    if (waker || closed) return;
  }
  auto* w = new Waker(this);
  // On the main thread the application object owns the waker; elsewhere the thread
  // must end its messaging explicitly (or the waker lives as long as the process).
  if (auto* app = QCoreApplication::instance(); app && app->thread() == QThread::currentThread()) {
    w->setParent(app);
    // After the loop ends nobody serves sends; workers must not wait for them.
    QObject::connect(app, &QCoreApplication::aboutToQuit, w, [this] { RefuseSends(true); });
  }
  std::lock_guard lock(mu);
  waker = w;
  if (!posts.empty() || !sends.empty()) WakeLocked();
}

void ThreadQueue::Close() {
  std::vector<std::shared_ptr<SendRequest>> failed;
  {
    std::lock_guard lock(mu);
    closed = true;
    failed.assign(sends.begin(), sends.end());
    sends.clear();
    posts.clear();
  }
  for (auto& r : failed) CompleteSend(*r, SendRequest::State::Failed, 0);
}

void ThreadQueue::RefuseSends(bool refuse) {
  std::vector<std::shared_ptr<SendRequest>> failed;
  {
    std::lock_guard lock(mu);
    refuseSends = refuse;
    if (refuse) {
      failed.assign(sends.begin(), sends.end());
      sends.clear();
    }
  }
  for (auto& r : failed) CompleteSend(*r, SendRequest::State::Failed, 0);
}

void ThreadQueue::ArmTimerWakeup() {
  if (CurrentClock().IsManual()) return;
  QObject* w = nullptr;
  {
    std::lock_guard lock(mu);
    w = waker;
  }
  if (!w) return;
  auto* waker = static_cast<Waker*>(w);
  auto next = NextTimerDue(*this);
  if (!next) {
    waker->Disarm();
    return;
  }
  waker->Arm(static_cast<int>(std::clamp<std::int64_t>(*next - CurrentClock().NowMs(), 0, 1 << 30)));
}

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (!tlsQueue.queue) tlsQueue.queue = std::make_shared<ThreadQueue>();
  return tlsQueue.queue;
}

void CompleteSend(SendRequest& req, SendRequest::State state, LRESULT result) {
  auto sender = req.sender;
  if (!sender) return;
  std::lock_guard lock(sender->mu);
  if (req.state != SendRequest::State::Waiting) return;
  req.state = state;
  req.result = result;
  sender->cv.notify_all();
}

}  // namespace ui::detail
