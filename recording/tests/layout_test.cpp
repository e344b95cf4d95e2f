// What readers take from the layout: the fixed fields and the index of a file the writer made,
// the event index format, and the marks-to-flags rule.
#include <gtest/gtest.h>

#include "recording/avi_layout.h"
#include "recording/avi_writer.h"
#include "recording/event_index_format.h"
#include "recording/frame_extra_record.h"
#include "testing/test_files.h"

namespace recording {
namespace {

using namespace zpt::test;

TEST(AviLayout, AReaderFindsTheFixedFieldsAndEveryIndexEntry) {
  TempDir dir;
  StreamDescription v{code::kVideo, code::kH264, 25, 2000000, 352, 240};
  StreamDescription a{code::kAudio, code::kAlaw, 0, 0, 0, 0, 1, 8, 8000};
  int status = 0;
  win::ErrorCode error = 0;
  auto w = AviWriter::create(dir.file("r.avi"), &v, &a, status, error);
  ASSERT_TRUE(w);
  std::vector<std::uint8_t> picture(1001, 0x11), sound(320, 0x22);
  std::uint8_t extra[kFrameExtraRecordSize];
  writeFrameExtraRecord({7, 100, 5, 0xE0}, extra);
  ASSERT_EQ(w->writeVideo(picture.data(), picture.size(), 'I', extra, sizeof extra), AviWriter::kOk);
  ASSERT_EQ(w->writeAudio(sound.data(), sound.size(), extra, sizeof extra), AviWriter::kOk);
  ASSERT_EQ(w->writeVideo(picture.data(), 10, 'P', extra, sizeof extra), AviWriter::kOk);
  ASSERT_EQ(w->close(), AviWriter::kOk);
  const auto d = readAll(dir.file("r.avi"));

  const AviFixedFields f = readAviFixedFields(d.data(), kAviHeaderArea + 12);
  EXPECT_EQ(f.videoFourcc, code::kH264);
  EXPECT_EQ(1000000 / f.scale, 25u);
  EXPECT_EQ(f.width, 352u);
  EXPECT_EQ(f.height, 240u);
  EXPECT_EQ(f.audioFormatTag, 6);
  EXPECT_EQ(f.audioChannels, 1);
  EXPECT_EQ(f.audioSampleRate, 8000u);
  const AviIndexSpan span = aviIndexSpan(d.size(), f);
  ASSERT_EQ(span.count, 6u);  // three chunks, each with its extra record
  const FourCC codes[6] = {code::kVideoChunk, code::kExtraChunk, code::kAudioChunk,
                           code::kExtraChunk, code::kVideoChunk, code::kExtraChunk};
  const std::size_t lengths[6] = {1001, 13, 320, 13, 10, 13};
  for (std::size_t i = 0; i < 6; ++i) {
    const AviIndexEntry e = readAviIndexEntry(d.data() + span.start + i * kAviIndexEntrySize);
    EXPECT_EQ(e.code, codes[i]) << i;
    EXPECT_EQ(e.length, lengths[i]) << i;
    // The entry leads to its chunk: code, length, then the data.
    ASSERT_LE(chunkDataOffset(e) + e.length, d.size());
    EXPECT_EQ(bytes::load32(d.data() + chunkDataOffset(e) - 8), e.code) << i;
    EXPECT_EQ(bytes::load32(d.data() + chunkDataOffset(e) - 4), e.length) << i;
  }
  EXPECT_EQ(readAviIndexEntry(d.data() + span.start).flags, kAviKeyFrame);
  EXPECT_EQ(readFrameExtraRecord(d.data() + chunkDataOffset(readAviIndexEntry(d.data() + span.start + 16))).frameNumber,
            7u);

  // Too short an area gives zeros, and sizes that do not add up give no index.
  EXPECT_EQ(readAviFixedFields(d.data(), 100).width, 0u);
  AviFixedFields open = f;
  open.riffSize = 0;  // a take still being written
  EXPECT_EQ(aviIndexSpan(d.size(), open).count, 0u);
  EXPECT_EQ(aviIndexSpan(100, f).count, 0u);
}

TEST(EventIndexFormat, HeaderAndRecordsRoundTripWithZeroPadding) {
  std::uint8_t h[kEventIndexHeaderSize];
  std::memset(h, 0xFF, sizeof h);
  writeEventIndexHeader({kEventIndexVersion, 100}, h);
  EXPECT_EQ(h[0], 2);
  EXPECT_EQ(bytes::load32(h + 1), 100u);
  for (std::size_t i = 5; i < sizeof h; ++i) EXPECT_EQ(h[i], 0) << i;
  EXPECT_EQ(readEventIndexHeader(h).frameCount, 100u);
  std::uint8_t r[kEventIndexRecordSize];
  std::memset(r, 0xFF, sizeof r);
  writeEventIndexRecord({0xFFFFFFFDu, kIndexFlagMotion}, r);
  for (std::size_t i = 5; i < sizeof r; ++i) EXPECT_EQ(r[i], 0) << i;
  EXPECT_EQ(readEventIndexRecord(r).frame, 0xFFFFFFFDu);
  EXPECT_EQ(readEventIndexRecord(r).flags, kIndexFlagMotion);
  struct Row {
    std::uint8_t marks, flags;
  };
  for (const Row row :
       {Row{0, 0}, Row{0x08, 0x01}, Row{0x10, 0}, Row{0x20, 0x10}, Row{0xE0, 0x10}, Row{0xE8, 0x11}, Row{0x07, 0}}) {
    EXPECT_EQ(indexFlagsOf(row.marks), row.flags) << int(row.marks);
  }
}

}  // namespace
}  // namespace recording
