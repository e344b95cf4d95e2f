// Internal: the per-thread message queue behind messaging, timers and socket notices.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "ui/messaging.h"

class QObject;

namespace ui::detail {

class ThreadQueue;

struct PostedMessage {
  HWND hwnd = kNoWindow;
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
  DropHandler onDrop;
  std::function<void()> afterDispatch;  // runs on the owner thread after delivery
  std::uint64_t timerSerial = 0;        // non-zero: a WM_TIMER checked at delivery
};

struct SendRequest {
  enum class State { Waiting, Done, Failed, Abandoned };
  HWND hwnd = kNoWindow;
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
  LRESULT result = 0;
  State state = State::Waiting;  // guarded by sender->mu
  std::shared_ptr<ThreadQueue> sender;
};

struct Timer {
  std::uint32_t periodMs = 0;
  std::int64_t dueMs = 0;
  std::uint64_t serial = 0;
  bool pending = false;  // a WM_TIMER for it sits in the queue
};

// Owner-thread resources tied to windows (socket notices).
class WindowResources {
 public:
  virtual ~WindowResources() = default;
  virtual void WindowDestroyed(HWND hwnd) = 0;
};

class ThreadQueue {
 public:
  ThreadQueue();
  ~ThreadQueue();

  // Wakes the owner thread's loop; call with mu held.
  void WakeLocked();
  // Creates the Qt object that delivers wake-ups and timer ticks on this thread.
  void EnsureWaker();
  // Fails waiting sends and refuses new messages; the thread is ending.
  void Close();
  // Fails waiting sends; with refuse, later ones too.
  void RefuseSends(bool refuse);
  // Re-arms the real-time wake-up for the earliest timer (owner thread).
  void ArmTimerWakeup();

  std::mutex mu;
  std::condition_variable cv;
  std::deque<PostedMessage> posts;
  std::deque<std::shared_ptr<SendRequest>> sends;
  bool closed = false;
  bool refuseSends = false;
  bool wakePosted = false;
  QObject* waker = nullptr;
  std::thread::id thread;

  // Owner thread only.
  std::map<std::pair<HWND, std::uint32_t>, Timer> timers;
  std::uint64_t nextTimerSerial = 1;
  std::unique_ptr<WindowResources> sockets;
};

std::shared_ptr<ThreadQueue> CurrentQueue();
// The owner queue of a live window, or null.
std::shared_ptr<ThreadQueue> OwnerQueue(HWND hwnd);

// Runs the hook chain and procedure of hwnd on the calling (owner) thread.
LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void CompleteSend(SendRequest& req, SendRequest::State state, LRESULT result);

// Timers of the calling thread (timers.cpp).
std::optional<std::int64_t> NextTimerDue(ThreadQueue& q);
void FireDueTimers(ThreadQueue& q);
bool ClaimTimerMessage(ThreadQueue& q, const PostedMessage& m);
void DropWindowTimers(ThreadQueue& q, HWND hwnd);

}  // namespace ui::detail
