// Frame pool: size classes, the per-class limit and the reference counting.
#include "netsource/pipeline/frame_pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace pipeline {
namespace {

TEST(FramePool, LengthSelectsTheSmallestClassThatFits) {
  struct Row {
    std::size_t length;
    int sizeClass;
  };
  const Row rows[] = {{0, 0},      {7000, 0},   {7103, 0},   {7104, 1},    {7200, 1},
                      {15295, 1},  {15296, 2},  {31679, 2},  {31680, 3},   {129983, 4},
                      {129984, 5}, {260000, 5}, {523199, 6}, {523200, -1}, {2000000, -1}};
  for (const Row& r : rows) {
    EXPECT_EQ(FramePool::classFor(r.length), r.sizeClass) << r.length;
    FramePool pool;
    FrameRecord* rec = pool.get(r.length);
    if (r.sizeClass < 0) {
      EXPECT_EQ(rec, nullptr) << r.length;
      continue;
    }
    ASSERT_NE(rec, nullptr) << r.length;
    EXPECT_GE(rec->capacity(), r.length);
    EXPECT_EQ(rec->capacity(), FramePool::blockSize(r.sizeClass) - 64);
    pool.release(rec);
  }
}

TEST(FramePool, FullClassSpillsIntoTheNextLarger) {
  FramePool pool;
  std::vector<FrameRecord*> held;
  for (int i = 0; i < FramePool::kBlocksPerClass; ++i) held.push_back(pool.get(100));
  FrameRecord* spilled = pool.get(100);
  ASSERT_NE(spilled, nullptr);
  EXPECT_EQ(spilled->capacity(), 16384u - 64);
  EXPECT_EQ(pool.stats(0).made, 81);
  EXPECT_EQ(pool.stats(0).refused, 1u);
  // A released block is reused instead of making another one.
  pool.release(held[0]);
  EXPECT_EQ(pool.get(100), held[0]);
  EXPECT_EQ(pool.stats(0).made, 81);
}

TEST(FramePool, LastHolderReturnsTheBlockAndADoubleReleaseIsRefused) {
  FramePool pool;
  FrameRecord* r = pool.get(5000);
  pool.addReference(r);  // session thread
  pool.addReference(r);  // a queue
  EXPECT_EQ(pool.release(r), 0);
  EXPECT_EQ(pool.stats(0).free, 0);
  EXPECT_EQ(pool.release(r), 0);
  EXPECT_EQ(pool.stats(0).free, 1);
  // Once more: refused, and the block is on the free list only once.
  EXPECT_EQ(pool.release(r), -1);
  EXPECT_EQ(pool.stats(0).free, 1);
  EXPECT_EQ(pool.refusedReleases(), 1u);
  FrameRecord* a = pool.get(5000);
  FrameRecord* b = pool.get(5000);
  EXPECT_NE(a, b);
}

TEST(FramePool, RecordNobodyTookGoesBackOnRelease) {
  FramePool pool;
  FrameRecord* r = pool.get(10);
  EXPECT_EQ(pool.release(r), 0);  // count 0: straight back
  EXPECT_EQ(pool.stats(0).free, 1);
  EXPECT_EQ(pool.release(r), -1);
}

}  // namespace
}  // namespace pipeline
