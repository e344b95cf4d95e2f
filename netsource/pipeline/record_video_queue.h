#pragma once
// The recorder's video queue: 60 nodes referring to pool records, with drop rules that follow
// the picture types so that no 'P' or 'B' picture is ever kept whose reference was dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "netsource/pipeline/frame_pool.h"

namespace pipeline {

class RecordVideoQueue {
 public:
  static constexpr std::size_t kNodes = 60;
  static constexpr int kKeyWaiting = 3;
  static constexpr int kKeyNormal = 1;

  // Take results.
  static constexpr int kTaken = 0;
  static constexpr int kEndReached = 1;
  static constexpr int kClosed = 2;
  static constexpr int kEmpty = 3;

  // Put results.
  static constexpr int kQueued = 0;
  static constexpr int kDropped = -1;  // waiting for a key picture, or refused when full
  static constexpr int kRefusedClosed = -2;

  explicit RecordVideoQueue(std::shared_ptr<FramePool> pool) : poolOwner_(std::move(pool)), pool_(*poolOwner_) {}
  ~RecordVideoQueue();
  RecordVideoQueue(const RecordVideoQueue&) = delete;
  RecordVideoQueue& operator=(const RecordVideoQueue&) = delete;

  int put(FrameRecord* record);
  // kTaken with the oldest record (the caller gives it back), or one of the other results.
  int take(FrameRecord*& record);
  void giveBack(FrameRecord* record, int reason = 0);
  // Post-event end: a key picture stamped at or after this device second ends the take.
  void setEndLimit(std::uint32_t seconds);
  std::uint32_t endLimit() const;
  // When the pool runs dry: drop the oldest 'B', else the 'P' run before the next key picture.
  void trim();
  // Releases every queued record; waits for a key picture; open.
  void reset();
  void setClosed(bool closed);

  std::size_t queued() const;
  int keyState() const;
  // The picture types queued, oldest first (tests and diagnostics).
  std::size_t pictureTypes(char* out, std::size_t size) const;

 private:
  void dropAt(std::size_t i);
  bool dropOldestB();
  // Drops the first run of non-key pictures (before the next key picture); false if none.
  bool dropPRun();

  std::shared_ptr<FramePool> poolOwner_;  // kept alive while a record may still be held
  FramePool& pool_;
  mutable std::mutex mutex_;
  FrameRecord* items_[kNodes] = {};
  std::size_t count_ = 0;
  std::size_t taken_ = 0;  // nodes out with the consumer
  int keyState_ = kKeyWaiting;
  bool closed_ = false;
  std::uint32_t endLimit_ = 0;
};

}  // namespace pipeline
