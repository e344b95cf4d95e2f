#include "ui/messaging.h"

#include <chrono>
#include <vector>

#include "ui/message_queue.h"
#include "ui/window_hooks.h"

namespace ui {
namespace {

using detail::PostedMessage;
using detail::SendRequest;
using detail::ThreadQueue;

struct HookEntry {
  HookId id;
  MessageHook fn;
};

struct Slot {
  std::uint16_t generation = 1;
  bool used = false;
  bool closing = false;
  std::shared_ptr<ThreadQueue> owner;
  WindowProc proc;
  std::vector<std::shared_ptr<HookEntry>> hooks;  // oldest first
};

// Slot 0 is never used, so no live handle is 0.
struct Registry {
  std::mutex mu;
  std::vector<Slot> slots = std::vector<Slot>(1);
  std::vector<std::uint16_t> freeSlots;
  HookId nextHook = 1;

  Slot* Lookup(HWND hwnd) {
    const std::uint32_t index = hwnd & 0xFFFF;
    const std::uint32_t generation = hwnd >> 16;
    if (index == 0 || index >= slots.size()) return nullptr;
    Slot& s = slots[index];
    if (!s.used || s.generation != generation) return nullptr;
    return &s;
  }
};

Registry& registry() {
  static Registry* r = new Registry;  // outlives every thread's teardown
  return *r;
}

LRESULT CallChain(HWND hwnd, const std::vector<std::shared_ptr<HookEntry>>& hooks, std::size_t level,
                  const WindowProc& proc, UINT msg, WPARAM wp, LPARAM lp) {
  if (level == 0) return proc ? proc(hwnd, msg, wp, lp) : 0;
  const NextHandler next = [&](UINT m, WPARAM w, LPARAM l) { return CallChain(hwnd, hooks, level - 1, proc, m, w, l); };
  return hooks[level - 1]->fn(hwnd, msg, wp, lp, next);
}

void ServeSend(const std::shared_ptr<SendRequest>& req) {
  {
    std::lock_guard lock(req->sender->mu);
    if (req->state != SendRequest::State::Waiting) return;  // sender gave up
  }
  if (!IsWindow(req->hwnd)) {
    detail::CompleteSend(*req, SendRequest::State::Failed, 0);
    return;
  }
  const LRESULT r = detail::Dispatch(req->hwnd, req->msg, req->wp, req->lp);
  detail::CompleteSend(*req, SendRequest::State::Done, r);
}

bool PopSend(ThreadQueue& q, std::shared_ptr<SendRequest>& out) {
  std::lock_guard lock(q.mu);
  if (q.sends.empty()) return false;
  out = std::move(q.sends.front());
  q.sends.pop_front();
  return true;
}

void Deliver(ThreadQueue& q, PostedMessage& m) {
  if (m.timerSerial && !detail::ClaimTimerMessage(q, m)) return;
  if (IsWindow(m.hwnd) && !IsWindowClosing(m.hwnd)) {
    detail::Dispatch(m.hwnd, m.msg, m.wp, m.lp);
    if (m.afterDispatch) m.afterDispatch();
  } else if (m.onDrop) {
    m.onDrop(m.msg, m.wp, m.lp);
  }
}

}  // namespace

namespace detail {

std::shared_ptr<ThreadQueue> OwnerQueue(HWND hwnd) {
  auto& reg = registry();
  std::lock_guard lock(reg.mu);
  Slot* s = reg.Lookup(hwnd);
  return s ? s->owner : nullptr;
}

LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  std::vector<std::shared_ptr<HookEntry>> hooks;
  WindowProc proc;
  {
    auto& reg = registry();
    std::lock_guard lock(reg.mu);
    Slot* s = reg.Lookup(hwnd);
    if (!s) return 0;
    hooks = s->hooks;
    proc = s->proc;
  }
  return CallChain(hwnd, hooks, hooks.size(), proc, msg, wp, lp);
}

}  // namespace detail

HWND CreateMessageWindow(WindowProc proc) {
  if (!proc) return kNoWindow;
  auto q = detail::CurrentQueue();
  q->EnsureWaker();
  auto& reg = registry();
  std::lock_guard lock(reg.mu);
  std::uint32_t index;
  if (!reg.freeSlots.empty()) {
    index = reg.freeSlots.back();
    reg.freeSlots.pop_back();
  } else {
    if (reg.slots.size() > 0xFFFF) return kNoWindow;
    index = static_cast<std::uint32_t>(reg.slots.size());
    reg.slots.emplace_back();
  }
  Slot& s = reg.slots[index];
  s.used = true;
  s.closing = false;
  s.owner = q;
  s.proc = std::move(proc);
  return (static_cast<HWND>(s.generation) << 16) | index;
}

bool DestroyWindow(HWND hwnd) {
  auto self = detail::CurrentQueue();
  auto& reg = registry();
  std::vector<std::shared_ptr<SendRequest>> failed;
  {
    std::lock_guard lock(reg.mu);
    Slot* s = reg.Lookup(hwnd);
    if (!s || s->owner != self || s->closing) return false;
    s->closing = true;
    // Under the registry lock, so no send can slip in between this sweep and the mark.
    std::lock_guard qlock(self->mu);
    for (auto it = self->sends.begin(); it != self->sends.end();) {
      if ((*it)->hwnd == hwnd) {
        failed.push_back(*it);
        it = self->sends.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& r : failed) detail::CompleteSend(*r, SendRequest::State::Failed, 0);

  detail::Dispatch(hwnd, WM_DESTROY, 0, 0);
  detail::DropWindowTimers(*self, hwnd);
  if (self->sockets) self->sockets->WindowDestroyed(hwnd);

  {
    WindowProc dead;  // the procedure may own captures; released after the lock
    std::lock_guard lock(reg.mu);
    Slot* s = reg.Lookup(hwnd);
    if (s) {
      const std::uint32_t index = hwnd & 0xFFFF;
      s->used = false;
      s->closing = false;
      s->generation = static_cast<std::uint16_t>(s->generation == 0xFFFF ? 1 : s->generation + 1);
      s->owner.reset();
      s->hooks.clear();
      dead = std::move(s->proc);
      s->proc = nullptr;
      reg.freeSlots.push_back(static_cast<std::uint16_t>(index));
    }
  }

  std::vector<PostedMessage> dropped;
  {
    std::lock_guard lock(self->mu);
    for (auto it = self->posts.begin(); it != self->posts.end();) {
      if (it->hwnd == hwnd) {
        dropped.push_back(std::move(*it));
        it = self->posts.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& m : dropped)
    if (m.onDrop) m.onDrop(m.msg, m.wp, m.lp);
  return true;
}

bool IsWindow(HWND hwnd) {
  auto& reg = registry();
  std::lock_guard lock(reg.mu);
  return reg.Lookup(hwnd) != nullptr;
}

bool IsWindowClosing(HWND hwnd) {
  auto& reg = registry();
  std::lock_guard lock(reg.mu);
  Slot* s = reg.Lookup(hwnd);
  return s && s->closing;
}

bool IsOwnerThread(HWND hwnd) {
  auto q = detail::OwnerQueue(hwnd);
  return q && q->thread == std::this_thread::get_id();
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DropHandler onDrop) {
  {
    auto& reg = registry();
    std::lock_guard lock(reg.mu);
    Slot* s = reg.Lookup(hwnd);
    if (s && !s->closing) {
      auto& q = *s->owner;
      std::lock_guard qlock(q.mu);
      if (!q.closed) {
        q.posts.push_back(PostedMessage{hwnd, msg, wp, lp, std::move(onDrop), {}, 0});
        q.WakeLocked();
        return true;
      }
    }
  }
  if (onDrop) onDrop(msg, wp, lp);
  return false;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  return TrySendMessage(hwnd, msg, wp, lp, &r) ? r : 0;
}

bool TrySendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result, int timeoutMs) {
  auto self = detail::CurrentQueue();
  auto req = std::make_shared<SendRequest>();
  req->hwnd = hwnd;
  req->msg = msg;
  req->wp = wp;
  req->lp = lp;
  req->sender = self;
  {
    auto& reg = registry();
    std::unique_lock lock(reg.mu);
    Slot* s = reg.Lookup(hwnd);
    if (!s) return false;
    if (s->owner == self) {
      lock.unlock();
      const LRESULT r = detail::Dispatch(hwnd, msg, wp, lp);
      if (result) *result = r;
      return true;
    }
    if (s->closing) return false;
    auto& q = *s->owner;
    std::lock_guard qlock(q.mu);
    if (q.closed || q.refuseSends) return false;
    q.sends.push_back(req);
    q.WakeLocked();
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  std::unique_lock lock(self->mu);
  while (req->state == SendRequest::State::Waiting) {
    if (!self->sends.empty()) {
      // Serve what others send to this thread's windows while we wait.
      auto incoming = std::move(self->sends.front());
      self->sends.pop_front();
      lock.unlock();
      ServeSend(incoming);
      lock.lock();
      continue;
    }
    if (timeoutMs < 0) {
      self->cv.wait(lock);
    } else if (self->cv.wait_until(lock, deadline) == std::cv_status::timeout &&
               req->state == SendRequest::State::Waiting) {
      req->state = SendRequest::State::Abandoned;
      return false;
    }
  }
  if (req->state != SendRequest::State::Done) return false;
  if (result) *result = req->result;
  return true;
}

void RefuseIncomingSends(bool refuse) { detail::CurrentQueue()->RefuseSends(refuse); }

int DispatchPending() {
  auto q = detail::CurrentQueue();
  int delivered = 0;
  std::shared_ptr<SendRequest> send;
  while (PopSend(*q, send)) {
    ServeSend(send);
    ++delivered;
  }
  detail::FireDueTimers(*q);
  std::size_t budget;
  {
    std::lock_guard lock(q->mu);
    budget = q->posts.size();
  }
  while (budget-- > 0) {
    PostedMessage m;
    {
      std::lock_guard lock(q->mu);
      if (q->posts.empty()) break;
      m = std::move(q->posts.front());
      q->posts.pop_front();
    }
    Deliver(*q, m);
    ++delivered;
    while (PopSend(*q, send)) {
      ServeSend(send);
      ++delivered;
    }
  }
  q->ArmTimerWakeup();
  return delivered;
}

int PumpMessages(HWND hwnd) {
  if (!IsWindow(hwnd) || IsWindowClosing(hwnd)) return 1;
  auto q = detail::CurrentQueue();
  std::shared_ptr<SendRequest> send;
  while (PopSend(*q, send)) ServeSend(send);
  detail::FireDueTimers(*q);
  PostedMessage m;
  {
    std::lock_guard lock(q->mu);
    auto it = q->posts.begin();
    while (it != q->posts.end() && it->hwnd != hwnd) ++it;
    if (it == q->posts.end()) return 0;
    if (it->msg == WM_CLOSE || it->msg == WM_DESTROY || it->msg == WM_QUIT) return 1;
    m = std::move(*it);
    q->posts.erase(it);
  }
  Deliver(*q, m);
  return 0;
}

HookId HookWindow(HWND hwnd, MessageHook hook) {
  if (!hook) return 0;
  auto& reg = registry();
  std::lock_guard lock(reg.mu);
  Slot* s = reg.Lookup(hwnd);
  if (!s || s->closing) return 0;
  const HookId id = reg.nextHook++;
  s->hooks.push_back(std::make_shared<HookEntry>(HookEntry{id, std::move(hook)}));
  return id;
}

bool UnhookWindow(HWND hwnd, HookId id) {
  auto& reg = registry();
  std::lock_guard lock(reg.mu);
  Slot* s = reg.Lookup(hwnd);
  if (!s) return false;
  for (auto it = s->hooks.begin(); it != s->hooks.end(); ++it) {
    if ((*it)->id == id) {
      s->hooks.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace ui
