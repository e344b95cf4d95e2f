#include "viewerctrl/serial_queue.h"

#include <algorithm>
#include <cstring>

namespace zpt {

bool SerialDataQueue::push(int channel, int serialType, int length, const std::uint8_t* data) {
  std::lock_guard lock(mutex_);
  int free = -1;
  for (int i = 0; i < kSerialNodes && free < 0; ++i)
    if (!used_[std::size_t(i)]) free = i;
  if (free < 0) return false;
  SerialChunk& n = nodes_[std::size_t(free)];
  n.channel = channel;
  n.serialType = serialType;
  n.length = data ? std::clamp(length, 0, kSerialChunkBytes) : 0;
  if (n.length) std::memcpy(n.data.data(), data, std::size_t(n.length));
  used_[std::size_t(free)] = true;
  order_[std::size_t((head_ + count_) % kSerialNodes)] = free;
  ++count_;
  return true;
}

bool SerialDataQueue::pop(SerialChunk* out) {
  std::lock_guard lock(mutex_);
  if (count_ == 0 || !out) return false;
  const int node = order_[std::size_t(head_)];
  *out = nodes_[std::size_t(node)];
  used_[std::size_t(node)] = false;
  head_ = (head_ + 1) % kSerialNodes;
  --count_;
  return true;
}

int SerialDataQueue::waiting() const {
  std::lock_guard lock(mutex_);
  return count_;
}

void SerialDataQueue::clear() {
  std::lock_guard lock(mutex_);
  used_.fill(false);
  head_ = count_ = 0;
}

}  // namespace zpt
