#pragma once
// Compressed frames waiting for the video pin (or the decoder): 20 places. When full, 'B'
// pictures go first; a 'P' that does not fit makes the queue wait for the next key picture.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

#include "netsource/pipeline/frame_pool.h"
#include "netsource/pipeline/video_source.h"

namespace pipeline {

class CompressedFrameQueue : public VideoSource {
 public:
  static constexpr std::size_t kNodes = 20;

  explicit CompressedFrameQueue(FramePool* pool) : pool_(pool) {}
  ~CompressedFrameQueue() override { reset(); }

  int put(FrameRecord* record) override;
  bool next(VideoItem* item) override;
  int giveBack(const VideoItem& item, int reason) override;
  void trim() override;
  void reset() override;
  int depth() const override;
  void setOutputFormat(const VideoOutputFormat&) override {}
  int kind() const override { return kCompressed; }
  int start() override { return 0; }
  void stop() override {}
  void setFps(int) override {}
  int restart() override { return 0; }
  void setDebugIdentity(const std::string&, int) override {}

  // The record behind next()'s item, for the decoder; give it back with release().
  FrameRecord* takeRecord();
  void release(FrameRecord* record) { pool_->release(record); }
  FramePool* pool() const { return pool_; }

 private:
  void dropLocked(std::size_t index);
  bool dropOldestBLocked();
  FramePool* pool_;
  mutable std::mutex mutex_;
  std::deque<FrameRecord*> queue_;
  int keyState_ = 3;    // 3 waiting for a key picture, 1 normal
  int startState_ = 2;  // 2 waiting, 1 delivering
};

}  // namespace pipeline
