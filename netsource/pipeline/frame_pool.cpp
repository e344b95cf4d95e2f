#include "netsource/pipeline/frame_pool.h"

namespace pipeline {

int FramePool::classFor(std::size_t length) {
  const std::size_t index = (length + kClassOverhead) / kSmallestBlock;
  if (index >= 64) return -1;
  // 0, 1, 2-3, 4-7, 8-15, 16-31, 32-63: one class per power of two.
  int c = 0;
  for (std::size_t v = index; v != 0; v >>= 1) ++c;
  return c;
}

FrameRecord* FramePool::takeFrom(int sizeClass) {
  SizeClass& k = classes_[static_cast<std::size_t>(sizeClass)];
  std::lock_guard<std::mutex> lock(k.mutex);
  FrameRecord* r = nullptr;
  if (!k.free.empty()) {
    r = k.free.back();
    k.free.pop_back();
  } else if (static_cast<int>(k.blocks.size()) < kBlocksPerClass) {
    auto block = std::make_unique<FrameRecord>();
    block->capacity_ = blockSize(sizeClass) - kRecordHeader;
    block->data_ = std::make_unique<std::uint8_t[]>(block->capacity_);
    block->sizeClass_ = static_cast<std::uint8_t>(sizeClass);
    r = block.get();
    k.blocks.push_back(std::move(block));
  } else {
    ++k.refused;
    return nullptr;
  }
  std::lock_guard<std::mutex> refs(referenceMutex_);
  r->references_ = 0;
  r->inUse_ = true;
  return r;
}

FrameRecord* FramePool::get(std::size_t length) {
  const int first = classFor(length);
  if (first < 0) return nullptr;
  for (int c = first; c < kClasses; ++c) {
    if (FrameRecord* r = takeFrom(c)) {
      r->dataLength = 0;
      return r;
    }
  }
  return nullptr;
}

void FramePool::addReference(FrameRecord* record) {
  std::lock_guard<std::mutex> lock(referenceMutex_);
  if (record->inUse_) ++record->references_;
}

int FramePool::release(FrameRecord* record, int /*reason*/) {
  {
    std::lock_guard<std::mutex> lock(referenceMutex_);
    if (!record->inUse_) {
      ++refusedReleases_;
      return -1;
    }
    if (record->references_ > 1) {
      --record->references_;
      return 0;
    }
    record->references_ = 0;
    record->inUse_ = false;
  }
  SizeClass& k = classes_[record->sizeClass_];
  std::lock_guard<std::mutex> lock(k.mutex);
  k.free.push_back(record);
  return 0;
}

FramePool::ClassStats FramePool::stats(int sizeClass) const {
  const SizeClass& k = classes_[static_cast<std::size_t>(sizeClass)];
  std::lock_guard<std::mutex> lock(k.mutex);
  return {static_cast<int>(k.blocks.size()), static_cast<int>(k.free.size()), k.refused};
}

std::uint32_t FramePool::refusedReleases() const {
  std::lock_guard<std::mutex> lock(referenceMutex_);
  return refusedReleases_;
}

}  // namespace pipeline
