#pragma once
// The video source object between the session thread and the video pin: compressed frames as
// they came (kind 1) or decoded pictures (kind 2), one contract for both.
#include <cstdint>
#include <string>

#include "netsource/pipeline/frame_record.h"
#include "netsource/pipeline/video_output_format.h"

namespace pipeline {

// One item for the pin; valid until given back.
struct VideoItem {
  const FrameFormat* format = nullptr;
  std::uint32_t frameNumber = 0;
  std::uint32_t seconds = 0;
  std::uint32_t microseconds = 0;
  std::uint8_t pictureType = 0;
  std::uint32_t tick = 0;
  std::uint32_t frameStep = 0;
  const std::uint8_t* data = nullptr;
  std::uint32_t length = 0;
  void* handle = nullptr;  // the source's own reference
  int slot = -1;
};

class VideoSource {
 public:
  static constexpr int kCompressed = 1;
  static constexpr int kDecoder = 2;

  virtual ~VideoSource() = default;
  // Takes a reference on the record when it keeps it; 0 kept, -1 refused.
  virtual int put(FrameRecord* record) = 0;
  virtual bool next(VideoItem* item) = 0;
  virtual int giveBack(const VideoItem& item, int reason) = 0;
  virtual void trim() = 0;
  virtual void reset() = 0;
  virtual int depth() const = 0;
  virtual void setOutputFormat(const VideoOutputFormat& format) = 0;
  virtual int kind() const = 0;
  virtual int start() = 0;
  virtual void stop() = 0;
  virtual void setFps(int fps) = 0;
  virtual int restart() = 0;
  virtual void setDebugIdentity(const std::string& host, int port) = 0;
};

}  // namespace pipeline
