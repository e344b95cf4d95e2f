#include "netsource/pipeline/record_video_queue.h"

#include <algorithm>

namespace pipeline {

RecordVideoQueue::~RecordVideoQueue() { reset(); }

void RecordVideoQueue::dropAt(std::size_t i) {
  pool_.release(items_[i]);
  std::copy(items_ + i + 1, items_ + count_, items_ + i);
  --count_;
}

bool RecordVideoQueue::dropOldestB() {
  for (std::size_t i = 0; i < count_; ++i) {
    if (items_[i]->pictureType == 'B') {
      dropAt(i);
      return true;
    }
  }
  return false;
}

bool RecordVideoQueue::dropPRun() {
  std::size_t i = 0;
  while (i < count_ && items_[i]->isKey()) ++i;
  if (i == count_) return false;
  while (i < count_ && !items_[i]->isKey()) dropAt(i);
  return true;
}

int RecordVideoQueue::put(FrameRecord* record) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (closed_) return kRefusedClosed;
  const bool key = record->isKey();
  if (keyState_ == kKeyWaiting) {
    if (!key) return kDropped;
    keyState_ = kKeyNormal;
  }
  const std::size_t freeNodes = kNodes - count_ - taken_;
  if (freeNodes > 0) {
    if (count_ >= 58) {
      if (!dropOldestB() && dropPRun()) keyState_ = kKeyWaiting;
    } else if (count_ >= 55) {
      dropOldestB();
    }
    // The picture in hand lost its reference with the run: it waits for a key picture too.
    if (keyState_ == kKeyWaiting) {
      if (!key) return kDropped;
      keyState_ = kKeyNormal;
    }
  } else if (!dropOldestB()) {
    if (record->pictureType == 'B') return kDropped;
    if (!key) {
      keyState_ = kKeyWaiting;
      return kDropped;
    }
    while (count_ > 0) dropAt(count_ - 1);
    if (taken_ >= kNodes) return kDropped;
  }
  items_[count_++] = record;
  pool_.addReference(record);
  return kQueued;
}

int RecordVideoQueue::take(FrameRecord*& record) {
  record = nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  if (count_ == 0) return kEmpty;
  if (closed_) return kClosed;
  FrameRecord* oldest = items_[0];
  if (endLimit_ != 0 && oldest->isKey() && oldest->seconds >= endLimit_) {
    endLimit_ = 0;
    return kEndReached;
  }
  std::copy(items_ + 1, items_ + count_, items_);
  --count_;
  ++taken_;
  record = oldest;
  return kTaken;
}

void RecordVideoQueue::giveBack(FrameRecord* record, int reason) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (taken_ > 0) --taken_;
  }
  pool_.release(record, reason);
}

void RecordVideoQueue::setEndLimit(std::uint32_t seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  endLimit_ = seconds;
}

std::uint32_t RecordVideoQueue::endLimit() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return endLimit_;
}

void RecordVideoQueue::trim() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!dropOldestB() && dropPRun()) keyState_ = kKeyWaiting;
}

void RecordVideoQueue::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  while (count_ > 0) dropAt(count_ - 1);
  keyState_ = kKeyWaiting;
  closed_ = false;
  endLimit_ = 0;
}

void RecordVideoQueue::setClosed(bool closed) {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = closed;
}

std::size_t RecordVideoQueue::queued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

int RecordVideoQueue::keyState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return keyState_;
}

std::size_t RecordVideoQueue::pictureTypes(char* out, std::size_t size) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t n = 0;
  for (; n < count_ && n + 1 < size; ++n) out[n] = static_cast<char>(items_[n]->pictureType);
  if (size > 0) out[n] = '\0';
  return n;
}

}  // namespace pipeline
