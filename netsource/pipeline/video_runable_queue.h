#pragma once
// The decoding video source: compressed frames in, decoded pictures out, on a thread of its own.
// Everything the thread touches lives in a shared core that the thread holds too, so a stop
// whose wait runs out never frees what the thread still uses.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "netsource/pipeline/compressed_frame_queue.h"
#include "netsource/pipeline/graph_event_relay.h"
#include "netsource/pipeline/picture_double_buffer.h"
#include "netsource/pipeline/video_source.h"
#include "win/worker.h"

namespace pipeline {

inline constexpr long kEventOutputTypeChanged = 0x800A;

class QLVVideoRunableQue : public VideoSource {
 public:
  // The pool is shared: a decoding thread that outlives a timed-out stop still returns records to it.
  QLVVideoRunableQue(std::shared_ptr<FramePool> pool, std::shared_ptr<GraphEventRelay> events);
  ~QLVVideoRunableQue() override;

  int put(FrameRecord* record) override;
  bool next(VideoItem* item) override;
  int giveBack(const VideoItem& item, int reason) override;
  void trim() override;
  void reset() override;
  int depth() const override;
  void setOutputFormat(const VideoOutputFormat& format) override;
  int kind() const override { return kDecoder; }
  int start() override;
  void stop() override;
  void setFps(int) override {}
  int restart() override;
  void setDebugIdentity(const std::string& host, int port) override;

  // Diagnostics for tests and benchmarks.
  std::uint64_t picturesDecoded() const;
  std::uint64_t picturesRefused() const;

  struct Core;

 private:
  int startThread(const char* what);
  std::shared_ptr<Core> core_;
  win::Worker worker_{"zpt-decode"};
  std::atomic<bool> started_{false};  // from start to stop, ended by itself or not
};

}  // namespace pipeline
