#pragma once
// One received video frame in a block of the frame pool, shared by the queues that hold it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "netsource/netlib/fourcc.h"

namespace pipeline {

// The device's format fields in force for the frame (videoCodec to videoOption43).
struct FrameFormat {
  netlib::FourCC codec = 0;
  std::uint8_t frameType = 0;
  std::uint32_t fps = 0;
  std::uint8_t option35 = 0;
  std::uint32_t bitrate = 0;  // kbit/s
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t eventBytes[4] = {};
  std::uint8_t reserved = 0;
  std::uint8_t option43 = 0;
};

inline constexpr std::uint8_t kMarkMotion = 0xE0;
inline constexpr std::uint8_t kMarkDigitalInput = 0x08;

inline bool isKeyPicture(std::uint8_t pictureType) { return pictureType == 'I' || pictureType == 'H'; }

class FramePool;

struct FrameRecord {
  FrameFormat format;
  std::uint32_t tick = 0;
  std::uint32_t frameNumber = 0;
  std::uint32_t seconds = 0;
  std::uint32_t microseconds = 0;
  std::uint8_t pictureType = 0;
  std::uint8_t eventMarks = 0;
  std::uint32_t dataLength = 0;
  std::uint32_t frameStep = 0;

  std::uint8_t* data() { return data_.get(); }
  const std::uint8_t* data() const { return data_.get(); }
  std::size_t capacity() const { return capacity_; }
  bool isKey() const { return isKeyPicture(pictureType); }

 private:
  friend class FramePool;
  std::unique_ptr<std::uint8_t[]> data_;
  std::size_t capacity_ = 0;
  int references_ = 0;
  bool inUse_ = false;
  std::uint8_t sizeClass_ = 0;
};

}  // namespace pipeline
