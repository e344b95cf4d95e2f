#pragma once
// Pool of frame records in seven size classes (8 KiB to 512 KiB blocks, at most 81 each).
// Blocks are made on first need and kept; a record returns to its class when the last holder
// releases it. A fresh record has count 0: the session thread holds it with addReference while
// it hands it out and releases it afterwards, so a record nobody took goes straight back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "netsource/pipeline/frame_record.h"

namespace pipeline {

class FramePool {
 public:
  static constexpr int kClasses = 7;
  static constexpr std::size_t kSmallestBlock = 8192;
  static constexpr std::size_t kRecordHeader = 64;
  static constexpr std::size_t kClassOverhead = 1088;
  static constexpr int kBlocksPerClass = 81;

  FramePool() = default;
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;

  // A record whose data holds length bytes, or null (too large, or every fitting class full).
  FrameRecord* get(std::size_t length);
  void addReference(FrameRecord* record);
  // Takes one reference away; at 0 (or when none was held) the block goes back to its class.
  // A block that is already back in the pool is refused (-1) and left as it is; else 0.
  int release(FrameRecord* record, int reason = 0);

  // Class for a length, -1 when none fits; exposed for tests.
  static int classFor(std::size_t length);
  static std::size_t blockSize(int sizeClass) { return kSmallestBlock << sizeClass; }

  struct ClassStats {
    int made = 0;
    int free = 0;
    std::uint32_t refused = 0;
  };
  ClassStats stats(int sizeClass) const;
  std::uint32_t refusedReleases() const;

 private:
  struct SizeClass {
    mutable std::mutex mutex;
    std::vector<std::unique_ptr<FrameRecord>> blocks;
    std::vector<FrameRecord*> free;
    std::uint32_t refused = 0;
  };
  FrameRecord* takeFrom(int sizeClass);
  std::array<SizeClass, kClasses> classes_;
  mutable std::mutex referenceMutex_;
  std::uint32_t refusedReleases_ = 0;
};

}  // namespace pipeline
