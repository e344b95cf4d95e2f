// Event index writer: records per event frame, header count at close, the pending rule.
#include "recording/event_index_writer.h"

#include <gtest/gtest.h>

#include "testing/test_files.h"
#include "win/file_rules.h"

namespace recording {
namespace {

using namespace zpt::test;

TEST(EventIndexWriter, MotionFramesGiveRecordsAndCloseWritesTheCount) {
  TempDir dir;
  const std::string path = dir.file("r.idx");
  CEventIndexWriter w;
  EXPECT_EQ(w.writeFrame(0xE0), -1);
  ASSERT_EQ(w.open(path.c_str()), 0);
  EXPECT_EQ(w.state(), CEventIndexWriter::kStateOpen);
  EXPECT_EQ(win::deleteFile(path), win::ERROR_SHARING_VIOLATION);
  for (int i = 0; i < 100; ++i) {
    std::uint8_t marks = 0;
    if (i >= 10 && i <= 12) marks = 0xE0;
    if (i == 12) marks |= 0x08;
    if (i == 50) marks = 0x08;
    ASSERT_EQ(w.writeFrame(marks), 0);
  }
  // Unclosed: count 0 in the header.
  auto d = readAll(path);
  EXPECT_EQ(u32At(d, 1), 0u);
  ASSERT_EQ(w.close(), 0);
  EXPECT_EQ(w.state(), CEventIndexWriter::kStateClosed);
  EXPECT_EQ(w.close(), -1);
  d = readAll(path);
  ASSERT_EQ(d.size(), 33u + 4 * 17);
  EXPECT_EQ(d[0], 2);
  EXPECT_EQ(u32At(d, 1), 100u);
  const std::uint32_t frames[] = {10, 11, 12, 50};
  const std::uint8_t flags[] = {0x10, 0x10, 0x11, 0x01};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(u32At(d, 33 + 17 * i), frames[i]);
    EXPECT_EQ(d[33 + 17 * i + 4], flags[i]);
  }
}

TEST(EventIndexWriter, NoEventsGiveTheHeaderOnlyAndNullPathIsRefused) {
  TempDir dir;
  CEventIndexWriter w;
  EXPECT_EQ(w.open(nullptr), -1);
  EXPECT_EQ(w.open(dir.file("missing/x.idx").c_str()), -2);
  EXPECT_EQ(w.lastError(), win::ERROR_PATH_NOT_FOUND);
  ASSERT_EQ(w.open(dir.file("e.idx").c_str()), 0);
  for (int i = 0; i < 5; ++i) w.writeFrame(0);
  ASSERT_EQ(w.close(), 0);
  const auto d = readAll(dir.file("e.idx"));
  ASSERT_EQ(d.size(), 33u);
  EXPECT_EQ(u32At(d, 1), 5u);
}

TEST(EventIndexWriter, FailedRecordsWaitWithTheirOwnFrameAndFollowInOrder) {
  TempDir dir;
  const std::string path = dir.file("f.idx");
  CEventIndexWriter w;
  ASSERT_EQ(w.open(path.c_str()), 0);
  {
    FileSizeLimit limit(33 + 17 + 5);   // one record fits, the second tears
    EXPECT_EQ(w.writeFrame(0xE0), 0);   // frame 0
    EXPECT_EQ(w.writeFrame(0xE0), -2);  // frame 1 waits
    EXPECT_EQ(w.writeFrame(0), -2);     // frame 2: nothing new, 1 still waits
    EXPECT_EQ(w.writeFrame(0x08), -2);  // frame 3 waits behind it
    EXPECT_EQ(w.pendingRecords(), 2u);
    EXPECT_EQ(readAll(path).size(), 33u + 17);  // the torn record was cut off
  }
  EXPECT_EQ(w.writeFrame(0), 0);  // frame 4: room again, both follow
  EXPECT_EQ(w.pendingRecords(), 0u);
  ASSERT_EQ(w.close(), 0);
  const auto d = readAll(path);
  ASSERT_EQ(d.size(), 33u + 3 * 17);
  EXPECT_EQ(u32At(d, 1), 5u);
  EXPECT_EQ(u32At(d, 33), 0u);
  EXPECT_EQ(u32At(d, 50), 1u);
  EXPECT_EQ(u32At(d, 67), 3u);
  EXPECT_EQ(d[67 + 4], 0x01);
}

}  // namespace
}  // namespace recording
