#pragma once
// Serial chunks from the filter's stream thread to the window thread: ten fixed nodes, handed
// over in arrival order; nothing is allocated on the way.
#include <array>
#include <cstdint>
#include <mutex>

namespace zpt {

struct SerialChunk {
  std::int32_t channel = 0;
  std::int32_t serialType = 0;  // 232 or 485
  std::int32_t length = 0;      // bytes held, at most kSerialChunkBytes
  std::array<std::uint8_t, 1024> data{};
};
inline constexpr int kSerialChunkBytes = 1024;
inline constexpr int kSerialNodes = 10;

class SerialDataQueue {
 public:
  // False when all ten nodes wait (the chunk is dropped). A longer chunk keeps its first
  // 1024 bytes.
  bool push(int channel, int serialType, int length, const std::uint8_t* data);
  // The oldest chunk into `out`; false when none waits.
  bool pop(SerialChunk* out);
  int waiting() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::array<SerialChunk, kSerialNodes> nodes_;
  std::array<int, kSerialNodes> order_{};  // node indexes, oldest first from head_
  std::array<bool, kSerialNodes> used_{};
  int head_ = 0, count_ = 0;
};

}  // namespace zpt
