// AVI writer: header layout at fixed offsets, chunks, index, audio formats, failures.
#include "recording/avi_writer.h"

#include <gtest/gtest.h>

#include <csignal>

#include "recording/frame_extra_record.h"
#include "testing/test_files.h"
#include "win/file_rules.h"

namespace recording {
namespace {

using namespace zpt::test;
using bytes::fourcc;

std::string fourccText(FourCC c) { return {char(c), char(c >> 8), char(c >> 16), char(c >> 24)}; }

StreamDescription videoDesc() {
  StreamDescription v;
  v.tag = fourcc("VIDE");
  v.fourcc = fourcc("H264");
  v.fps = 25;
  v.bitrate = 2000000;
  v.width = 704;
  v.height = 480;
  return v;
}

StreamDescription audioDesc(const char (&code)[5], int channels, int bits, int rate = 8000) {
  StreamDescription a;
  a.tag = fourcc("AUDI");
  a.fourcc = fourcc(code);
  a.channels = static_cast<std::uint8_t>(channels);
  a.bits = static_cast<std::uint8_t>(bits);
  a.sampleRate = static_cast<std::uint32_t>(rate);
  return a;
}

std::unique_ptr<AviWriter> make(const std::string& path, const StreamDescription* v, const StreamDescription* a) {
  int status = 1;
  win::ErrorCode error = 1;
  auto w = AviWriter::create(path, v, a, status, error);
  EXPECT_EQ(status, AviWriter::kOk);
  EXPECT_EQ(error, 0u);
  return w;
}

TEST(AviWriter, VideoOnlyLayoutIndexAndPadding) {
  TempDir dir;
  const StreamDescription v = videoDesc();
  auto w = make(dir.file("v.avi"), &v, nullptr);
  std::vector<std::uint8_t> frame(1001, 0xAB);
  std::uint8_t extra[kFrameExtraRecordSize];
  for (int i = 0; i < 10; ++i) {
    writeFrameExtraRecord({static_cast<std::uint32_t>(i + 1), 100, 5, 0xE0}, extra);
    ASSERT_EQ(w->writeVideo(frame.data(), frame.size(), i == 0 ? 'I' : 'P', extra, sizeof extra), AviWriter::kOk);
  }
  ASSERT_EQ(w->close(), AviWriter::kOk);
  const auto d = readAll(dir.file("v.avi"));
  EXPECT_EQ(tagAt(d, 0), "RIFF");
  EXPECT_EQ(u32At(d, 4) + 8, d.size());
  EXPECT_EQ(u32At(d, 16), 4076u);
  EXPECT_EQ(u32At(d, 32), 40000u);   // microseconds per frame
  EXPECT_EQ(u32At(d, 36), 250000u);  // bytes per second
  EXPECT_EQ(u32At(d, 44), 0x910u);
  EXPECT_EQ(u32At(d, 48), 10u);  // total frames
  EXPECT_EQ(u32At(d, 56), 1u);
  EXPECT_EQ(u32At(d, 64), 704u);
  EXPECT_EQ(tagAt(d, 112), "H264");
  EXPECT_EQ(tagAt(d, 188), "H264");
  EXPECT_EQ(u32At(d, 176), 704u);
  EXPECT_EQ(u32At(d, 180), 480u);
  EXPECT_EQ(u32At(d, 140), 10u);
  EXPECT_EQ(tagAt(d, 1108), "JUNK");
  EXPECT_EQ(u32At(d, 1112), 2980u);
  EXPECT_EQ(tagAt(d, 4096), "LIST");
  EXPECT_EQ(tagAt(d, 4104), "movi");
  EXPECT_EQ(tagAt(d, 4108), "00dc");
  EXPECT_EQ(u32At(d, 4112), 1001u);
  EXPECT_EQ(d[4116 + 1001], 0);  // pad byte
  EXPECT_EQ(tagAt(d, 4116 + 1002), "02ex");
  const std::uint32_t movi = u32At(d, 4100);
  const std::size_t idx = 4104 + movi;
  EXPECT_EQ(tagAt(d, idx), "idx1");
  EXPECT_EQ(u32At(d, idx + 4), 20u * 16);
  // Entries: video flagged 0x10 only for the key picture; offsets from "movi".
  EXPECT_EQ(tagAt(d, idx + 8), "00dc");
  EXPECT_EQ(u32At(d, idx + 12), 0x10u);
  EXPECT_EQ(u32At(d, idx + 16), 4u);
  EXPECT_EQ(tagAt(d, idx + 24), "02ex");
  EXPECT_EQ(u32At(d, idx + 32), 4u + 1010);
  EXPECT_EQ(u32At(d, idx + 36), 13u);
  EXPECT_EQ(u32At(d, idx + 40 + 4), 0u);  // second video chunk: 'P'
  EXPECT_EQ(u32At(d, idx + 40 + 8), 4u + 1010 + 22);
  const FrameExtraRecord r = readFrameExtraRecord(d.data() + 4116 + 1002 + 8);
  EXPECT_EQ(r.frameNumber, 1u);
  EXPECT_EQ(r.eventMarks, 0xE0);
}

TEST(AviWriter, ZeroChunkFileHasTheSizesOfAnEmptyMoviList) {
  TempDir dir;
  const StreamDescription v = videoDesc();
  auto w = make(dir.file("e.avi"), &v, nullptr);
  ASSERT_EQ(w->close(), AviWriter::kOk);
  const auto d = readAll(dir.file("e.avi"));
  ASSERT_EQ(d.size(), 4108u);
  EXPECT_EQ(u32At(d, 4), 4100u);
  EXPECT_EQ(u32At(d, 4100), 4u);
  EXPECT_EQ(u32At(d, 44), 0x900u);  // no index
}

TEST(AviWriter, AudioFormats) {
  struct Row {
    StreamDescription audio;
    std::uint16_t tag, channels, blockAlign, bits;
    std::uint32_t bytesPerSecond;
    std::uint16_t extra;
    int samplesPerBlock;  // -1: none
  };
  const Row rows[] = {
      {audioDesc("A711", 1, 8), 6, 1, 1, 8, 8000, 0, -1},
      {audioDesc("U711", 1, 8), 7, 1, 1, 8, 8000, 0, -1},
      {audioDesc("G726", 1, 2), 0x45, 1, 1, 2, 2000, 0, -1},
      {audioDesc("PCM ", 2, 16, 11025), 1, 2, 4, 16, 44100, 0, -1},
      {audioDesc("MPCM", 1, 4), 2, 1, 256, 4, 4096, 32, 500},
      {audioDesc("MPCM", 2, 4), 2, 2, 256, 4, 8000 * 256 / 244, 32, 244},
      {audioDesc("IPCM", 1, 4), 0x11, 1, 256, 4, 8000 * 256 / 505, 2, 505},
      {audioDesc("IPCM", 2, 4), 0x11, 2, 256, 4, 8000 * 256 / 249, 2, 249},
      // No channels: read as one, no division by zero.
      {audioDesc("IPCM", 0, 4), 0x11, 1, 256, 4, 8000 * 256 / 505, 2, 505},
      {audioDesc("A711", 0, 8), 6, 1, 1, 8, 8000, 0, -1},
  };
  for (const Row& row : rows) {
    TempDir dir;
    const StreamDescription v = videoDesc();
    auto w = make(dir.file("a.avi"), &v, &row.audio);
    std::uint8_t sound[100] = {};
    ASSERT_EQ(w->writeAudio(sound, sizeof sound, nullptr, 0), AviWriter::kOk);
    ASSERT_EQ(w->close(), AviWriter::kOk);
    const auto d = readAll(dir.file("a.avi"));
    const std::string name = fourccText(row.audio.fourcc) + "/" + std::to_string(row.audio.channels);
    EXPECT_EQ(u32At(d, 56), 2u) << name;
    EXPECT_EQ(tagAt(d, 1128), "auds") << name;
    EXPECT_EQ(u32At(d, 1148), row.blockAlign) << name;         // scale
    EXPECT_EQ(u32At(d, 1152), row.bytesPerSecond) << name;     // rate
    EXPECT_EQ(u32At(d, 1160), 100u / row.blockAlign) << name;  // length
    EXPECT_EQ(u32At(d, 1172), row.blockAlign) << name;         // sample size
    EXPECT_EQ(u32At(d, 1188), 18u + row.extra) << name;
    EXPECT_EQ(u16At(d, 1192), row.tag) << name;
    EXPECT_EQ(u16At(d, 1194), row.channels) << name;
    EXPECT_EQ(u32At(d, 1196), row.audio.sampleRate) << name;
    EXPECT_EQ(u32At(d, 1200), row.bytesPerSecond) << name;
    EXPECT_EQ(u16At(d, 1204), row.blockAlign) << name;
    EXPECT_EQ(u16At(d, 1206), row.bits) << name;
    EXPECT_EQ(u16At(d, 1208), row.extra) << name;
    if (row.samplesPerBlock > 0) {
      EXPECT_EQ(u16At(d, 1210), static_cast<std::uint32_t>(row.samplesPerBlock)) << name;
    }
    if (row.extra == 32) {
      EXPECT_EQ(u16At(d, 1212), 7u);
      EXPECT_EQ(u16At(d, 1214), 256u);
      EXPECT_EQ(static_cast<std::int16_t>(u16At(d, 1240)), -232);
    }
    EXPECT_EQ(tagAt(d, 1210 + row.extra), "JUNK") << name;
    EXPECT_EQ(u32At(d, 1214 + row.extra), 910u - row.extra) << name;
    EXPECT_EQ(tagAt(d, 2128), "JUNK") << name;
    EXPECT_EQ(u32At(d, 2132), 1960u) << name;
    EXPECT_EQ(tagAt(d, 4108), "01wb") << name;
  }
}

TEST(AviWriter, ProvisionalHeaderLetsReadersScanAnUnclosedFile) {
  TempDir dir;
  const StreamDescription v = videoDesc();
  auto w = make(dir.file("p.avi"), &v, nullptr);
  std::uint8_t data[10] = {1, 2, 3};
  ASSERT_EQ(w->writeVideo(data, sizeof data, 'I', nullptr, 0), AviWriter::kOk);
  // Before close: a full header area with sizes "up to the end of the file".
  const auto d = readAll(dir.file("p.avi"));
  ASSERT_EQ(d.size(), 4108u + 18);
  EXPECT_EQ(tagAt(d, 0), "RIFF");
  EXPECT_EQ(u32At(d, 4), 0u);
  EXPECT_EQ(tagAt(d, 20), "hdrl");
  EXPECT_EQ(tagAt(d, 112), "H264");
  EXPECT_EQ(u32At(d, 4100), 0u);
  EXPECT_EQ(tagAt(d, 4104), "movi");
  EXPECT_EQ(tagAt(d, 4108), "00dc");
}

TEST(AviWriter, TheFileIsLockedWhileWritten) {
  TempDir dir;
  const StreamDescription v = videoDesc();
  auto w = make(dir.file("l.avi"), &v, nullptr);
  EXPECT_EQ(win::deleteFile(dir.file("l.avi")), win::ERROR_SHARING_VIOLATION);
  EXPECT_EQ(win::moveFile(dir.file("l.avi"), dir.file("m.avi")), win::ERROR_SHARING_VIOLATION);
  int status = 0;
  win::ErrorCode error = 0;
  EXPECT_EQ(AviWriter::create(dir.file("l.avi"), &v, nullptr, status, error), nullptr);
  EXPECT_EQ(status, AviWriter::kCreateFailed);
  EXPECT_EQ(error, win::ERROR_SHARING_VIOLATION);
  w->close();
  EXPECT_EQ(win::moveFile(dir.file("l.avi"), dir.file("m.avi")), win::ERROR_SUCCESS);
}

TEST(AviWriter, CreateFailureGivesTheSystemError) {
  TempDir dir;
  const StreamDescription v = videoDesc();
  int status = 0;
  win::ErrorCode error = 0;
  EXPECT_EQ(AviWriter::create(dir.file("missing/x.avi"), &v, nullptr, status, error), nullptr);
  EXPECT_EQ(status, AviWriter::kCreateFailed);
  EXPECT_EQ(error, win::ERROR_PATH_NOT_FOUND);
}

TEST(AviWriter, RefusesToPassTheRiffLimit) {
  TempDir dir;
  const StreamDescription v = videoDesc();
  auto w = make(dir.file("big.avi"), &v, nullptr);
  w->setRiffLimit(4096 + 4 + 8 + 2 * (8 + 1000) + 2 * 16);  // room for two chunks and the index
  std::vector<std::uint8_t> frame(1000, 1);
  EXPECT_EQ(w->writeVideo(frame.data(), frame.size(), 'I', nullptr, 0), AviWriter::kOk);
  EXPECT_EQ(w->writeVideo(frame.data(), frame.size(), 'P', nullptr, 0), AviWriter::kOk);
  EXPECT_EQ(w->writeVideo(frame.data(), frame.size(), 'P', nullptr, 0), AviWriter::kFileTooLarge);
  EXPECT_EQ(w->lastError(), 223u);
  ASSERT_EQ(w->close(), AviWriter::kOk);
  const auto d = readAll(dir.file("big.avi"));
  EXPECT_EQ(u32At(d, 4) + 8, d.size());
  EXPECT_EQ(u32At(d, 48), 2u);
}

TEST(AviWriter, FailedWriteIsCutOffAndTheIndexLeftOutWhenItDoesNotFit) {
  TempDir dir;
  const StreamDescription v = videoDesc();
  auto w = make(dir.file("f.avi"), &v, nullptr);
  std::vector<std::uint8_t> frame(3000, 7);
  {
    FileSizeLimit limit(4108 + 2 * 3008 + 20);  // the third chunk tears, the index cannot fit
    EXPECT_EQ(w->writeVideo(frame.data(), frame.size(), 'I', nullptr, 0), AviWriter::kOk);
    EXPECT_EQ(w->writeVideo(frame.data(), frame.size(), 'P', nullptr, 0), AviWriter::kOk);
    EXPECT_EQ(w->writeVideo(frame.data(), frame.size(), 'P', nullptr, 0), AviWriter::kWriteFailed);
    EXPECT_EQ(w->lastError(), 223u);
    EXPECT_EQ(w->close(), AviWriter::kWriteFailed);  // no room for "idx1"
  }
  const auto d = readAll(dir.file("f.avi"));
  ASSERT_EQ(d.size(), 4108u + 2 * 3008);
  EXPECT_EQ(u32At(d, 4), 4096u + 4 + 2 * 3008);
  EXPECT_EQ(u32At(d, 4100), 4u + 2 * 3008);
  EXPECT_EQ(u32At(d, 44), 0x900u);
  EXPECT_EQ(u32At(d, 48), 2u);
}

}  // namespace
}  // namespace recording
