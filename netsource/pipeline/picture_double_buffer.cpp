#include "netsource/pipeline/picture_double_buffer.h"

#include <new>

namespace pipeline {

int PictureDoubleBuffer::takeFree(std::size_t length) {
  if (length >= kLimit) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (state_[i] != 0) continue;
    try {
      if (slots_[i].pixels.size() < length) slots_[i].pixels.resize(length);
    } catch (const std::bad_alloc&) {
      return -1;
    }
    state_[i] = 1;
    return int(i);
  }
  return -1;
}

void PictureDoubleBuffer::cancel(int slot) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (slot >= 0 && slot < int(kSlots) && state_[std::size_t(slot)] == 1) state_[std::size_t(slot)] = 0;
}

void PictureDoubleBuffer::publish(int slot) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (slot < 0 || slot >= int(kSlots) || state_[std::size_t(slot)] != 1) return;
  state_[std::size_t(slot)] = 2;
  ready_.push_back(slot);
}

int PictureDoubleBuffer::takeReady() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ready_.empty()) return -1;
  const int slot = ready_.front();
  ready_.pop_front();
  state_[std::size_t(slot)] = 3;
  return slot;
}

void PictureDoubleBuffer::giveBack(int slot) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (slot >= 0 && slot < int(kSlots) && state_[std::size_t(slot)] == 3) state_[std::size_t(slot)] = 0;
}

int PictureDoubleBuffer::freeCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (int s : state_) n += s == 0;
  return n;
}

int PictureDoubleBuffer::readyCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return int(ready_.size());
}

void PictureDoubleBuffer::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  ready_.clear();
  // A slot in delivery stays the pin's until it gives it back.
  for (int& s : state_)
    if (s != 3) s = 0;
}

void PictureDoubleBuffer::trimStorage() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::size_t i = 0; i < kSlots; ++i)
    if (state_[i] == 0) std::vector<std::uint8_t>().swap(slots_[i].pixels);
}

}  // namespace pipeline
