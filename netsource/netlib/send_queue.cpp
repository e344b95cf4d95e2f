#include "netsource/netlib/send_queue.h"

#include <sys/socket.h>

#include <cerrno>

namespace netlib {

SendQueue::Slot* SendQueue::take() {
  for (Slot& s : slots_) {
    if (!s.inUse) {
      s.inUse = true;
      s.length = 0;
      return &s;
    }
  }
  return nullptr;
}

void SendQueue::giveBack(Slot* slot) {
  if (slot != nullptr) slot->inUse = false;
}

std::size_t SendQueue::freeSlots() const {
  std::size_t n = 0;
  for (const Slot& s : slots_) n += s.inUse ? 0 : 1;
  return n;
}

void SendQueue::removeAt(std::size_t position) {
  Slot& s = slots_[order_[position]];
  if (s.kind == Kind::Audio) --audioCount_;
  s.inUse = false;
  for (std::size_t i = position; i + 1 < count_; ++i) order_[i] = order_[i + 1];
  --count_;
  if (position == 0) headSent_ = 0;
}

void SendQueue::enqueue(Slot* slot) {
  if (slot->kind == Kind::Audio && audioCount_ > kMaxQueuedAudio) {
    for (std::size_t i = 0; i < count_; ++i) {
      if (i == 0 && headSent_ > 0) continue;
      if (slots_[order_[i]].kind == Kind::Audio) {
        removeAt(i);
        break;
      }
    }
  }
  order_[count_++] = static_cast<std::uint8_t>(slot - slots_.data());
  if (slot->kind == Kind::Audio) ++audioCount_;
}

int SendQueue::push(int fd) {
  if (count_ == 0) return 0;
  Slot& head = slots_[order_[0]];
  const ssize_t n = ::send(fd, head.data.data() + headSent_, head.length - headSent_, MSG_NOSIGNAL | MSG_DONTWAIT);
  if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
  headSent_ += static_cast<std::size_t>(n);
  if (headSent_ >= head.length) removeAt(0);
  return 0;
}

void SendQueue::clearKeepingStarted() {
  const std::size_t keep = headSent_ > 0 ? 1 : 0;
  while (count_ > keep) removeAt(count_ - 1);
}

void SendQueue::clearAll() {
  while (count_ > 0) removeAt(count_ - 1);
  headSent_ = 0;
}

}  // namespace netlib
