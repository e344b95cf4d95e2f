#pragma once
// Two picture slots between the decoding thread and the video pin: one in delivery while the
// next is decoded. A slot's pixel storage grows to the largest picture it held, never past the
// limit, so a small stream keeps small buffers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "netsource/pipeline/frame_record.h"

namespace pipeline {

struct PictureInfo {
  FrameFormat format;
  std::uint32_t frameNumber = 0;
  std::uint32_t seconds = 0;
  std::uint32_t microseconds = 0;
  std::uint8_t pictureType = 0;
  std::uint32_t tick = 0;
  std::uint32_t frameStep = 0;
};

struct PictureSlot {
  PictureInfo info;
  std::uint32_t length = 0;
  std::vector<std::uint8_t> pixels;
};

class PictureDoubleBuffer {
 public:
  static constexpr std::size_t kSlots = 2;
  static constexpr std::size_t kLimit = 9600128;  // a picture of this many bytes or more is refused

  // A free slot with room for length bytes, or -1 (none free, or length refused / no memory).
  int takeFree(std::size_t length);
  // Puts a slot taken with takeFree back unused.
  void cancel(int slot);
  PictureSlot& slot(int index) { return slots_[std::size_t(index)]; }
  // Queues a filled slot as ready.
  void publish(int slot);
  // The oldest ready slot, or -1; it stays out until giveBack.
  int takeReady();
  void giveBack(int slot);
  int freeCount() const;
  int readyCount() const;
  void reset();
  // Frees the pixel storage of free slots.
  void trimStorage();

 private:
  mutable std::mutex mutex_;
  std::array<PictureSlot, kSlots> slots_;
  std::array<int, kSlots> state_{};  // 0 free, 1 being filled, 2 ready, 3 in delivery
  std::deque<int> ready_;
};

}  // namespace pipeline
