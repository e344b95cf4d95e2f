#include "netsource/pipeline/compressed_frame_queue.h"

namespace pipeline {

void CompressedFrameQueue::dropLocked(std::size_t index) {
  pool_->release(queue_[index]);
  queue_.erase(queue_.begin() + std::ptrdiff_t(index));
}

bool CompressedFrameQueue::dropOldestBLocked() {
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    if (queue_[i]->pictureType == 'B') {
      dropLocked(i);
      return true;
    }
  }
  return false;
}

int CompressedFrameQueue::put(FrameRecord* record) {
  if (!record) return -1;
  std::lock_guard<std::mutex> lock(mutex_);
  const bool key = record->isKey();
  if (keyState_ == 3) {
    if (!key) return -1;
    keyState_ = 1;
  }
  if (queue_.size() >= kNodes && !dropOldestBLocked()) {
    if (record->pictureType == 'B') return -1;
    if (!key) {
      keyState_ = 3;
      return -1;
    }
    while (!queue_.empty()) dropLocked(0);
  }
  pool_->addReference(record);
  queue_.push_back(record);
  startState_ = 1;
  return 0;
}

FrameRecord* CompressedFrameQueue::takeRecord() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (startState_ == 2) return nullptr;
  if (queue_.empty()) {
    startState_ = 2;
    return nullptr;
  }
  FrameRecord* r = queue_.front();
  queue_.pop_front();
  return r;
}

bool CompressedFrameQueue::next(VideoItem* item) {
  FrameRecord* r = takeRecord();
  if (!r) return false;
  *item = VideoItem{};
  item->format = &r->format;
  item->frameNumber = r->frameNumber;
  item->seconds = r->seconds;
  item->microseconds = r->microseconds;
  item->pictureType = r->pictureType;
  item->tick = r->tick;
  item->frameStep = r->frameStep;
  item->data = r->data();
  item->length = r->dataLength;
  item->handle = r;
  return true;
}

int CompressedFrameQueue::giveBack(const VideoItem& item, int reason) {
  if (!item.handle) return -1;
  return pool_->release(static_cast<FrameRecord*>(item.handle), reason);
}

void CompressedFrameQueue::trim() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (dropOldestBLocked()) return;
  // The run of 'P' pictures before the next key picture.
  std::size_t i = 0;
  while (i < queue_.size() && queue_[i]->isKey()) ++i;
  while (i < queue_.size() && !queue_[i]->isKey()) dropLocked(i);
}

void CompressedFrameQueue::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  while (!queue_.empty()) dropLocked(0);
  keyState_ = 3;
  startState_ = 2;
}

int CompressedFrameQueue::depth() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return int(queue_.size());
}

}  // namespace pipeline
