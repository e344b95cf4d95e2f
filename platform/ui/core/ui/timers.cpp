#include "ui/timers.h"

#include <algorithm>
#include <vector>

#include "ui/clock.h"
#include "ui/message_queue.h"

namespace ui {
namespace {

constexpr std::uint32_t kMinimumPeriodMs = 10;

std::shared_ptr<detail::ThreadQueue> OwnQueueOf(HWND hwnd) {
  auto q = detail::OwnerQueue(hwnd);
  if (!q || q->thread != std::this_thread::get_id() || IsWindowClosing(hwnd)) return nullptr;
  return q;
}

}  // namespace

bool SetTimer(HWND hwnd, std::uint32_t id, std::uint32_t periodMs) {
  auto q = OwnQueueOf(hwnd);
  if (!q) return false;
  auto& t = q->timers[{hwnd, id}];
  t.periodMs = std::max(periodMs, kMinimumPeriodMs);
  t.dueMs = CurrentClock().NowMs() + t.periodMs;
  t.serial = q->nextTimerSerial++;  // a tick queued for the old setting no longer counts
  t.pending = false;
  q->ArmTimerWakeup();
  return true;
}

bool KillTimer(HWND hwnd, std::uint32_t id) {
  auto q = detail::OwnerQueue(hwnd);
  if (!q || q->thread != std::this_thread::get_id()) return false;
  const bool found = q->timers.erase({hwnd, id}) > 0;
  if (found) q->ArmTimerWakeup();
  return found;
}

namespace detail {

std::optional<std::int64_t> NextTimerDue(ThreadQueue& q) {
  std::optional<std::int64_t> next;
  for (const auto& [key, t] : q.timers)
    if (!t.pending && (!next || t.dueMs < *next)) next = t.dueMs;
  return next;
}

void FireDueTimers(ThreadQueue& q) {
  if (q.thread != std::this_thread::get_id()) return;
  const std::int64_t now = CurrentClock().NowMs();
  std::vector<PostedMessage> ticks;
  for (auto& [key, t] : q.timers) {
    if (t.pending || t.dueMs > now) continue;
    t.pending = true;
    // The next tick counts from this one; a late thread skips missed ticks.
    t.dueMs += t.periodMs;
    if (t.dueMs <= now) t.dueMs = now + t.periodMs;
    ticks.push_back(PostedMessage{key.first, WM_TIMER, key.second, 0, {}, {}, t.serial});
  }
  if (ticks.empty()) return;
  std::lock_guard lock(q.mu);
  for (auto& m : ticks) q.posts.push_back(std::move(m));
}

bool ClaimTimerMessage(ThreadQueue& q, const PostedMessage& m) {
  auto it = q.timers.find({m.hwnd, static_cast<std::uint32_t>(m.wp)});
  if (it == q.timers.end() || it->second.serial != m.timerSerial) return false;
  it->second.pending = false;
  return true;
}

void DropWindowTimers(ThreadQueue& q, HWND hwnd) {
  for (auto it = q.timers.begin(); it != q.timers.end();) {
    if (it->first.first == hwnd) it = q.timers.erase(it);
    else ++it;
  }
}

}  // namespace detail
}  // namespace ui
