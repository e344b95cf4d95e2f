// Rebuilding an event index from the recording: recordings made by the recorder's AVI writer
// with the index written beside them at the same time, MJPEG trailers, recordings cut short or
// never closed, and files that are no recording at all.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>

#include "recording/avi_writer.h"
#include "recording/event_index_writer.h"
#include "recording/frame_extra_record.h"
#include "testing/test_files.h"
#include "viewer/core/index_parser.h"
#include "viewer/core/index_scan_job.h"

namespace viewer {
namespace {

using ::zpt::test::readAll;
using ::zpt::test::TempDir;
using ::zpt::test::writeAll;

enum class Payload { Random, Mjpeg };

struct FramePlan {
  std::uint8_t marks = 0;         // in the "02ex" record
  std::uint8_t trailerFlags = 0;  // MJPEG trailer byte 28 (0x02 input, 0x80 motion)
  std::uint16_t trailerWord = 1;  // must be 1 for the trailer to count
};

// The frame's data: random bytes, or a JPEG-like frame ending in FF D9 and the device trailer.
std::vector<std::uint8_t> frameData(Payload p, const FramePlan& f, std::mt19937& gen) {
  std::vector<std::uint8_t> d(300 + gen() % 3000);
  for (auto& b : d) b = static_cast<std::uint8_t>(gen());
  if (p == Payload::Mjpeg) {
    for (auto& b : d)
      if (b == 0xFF) b = 0xFE;  // no stray markers
    d[0] = 0xFF;
    d[1] = 0xD8;
    const std::size_t end = d.size() - 34;
    d[end] = 0xFF;
    d[end + 1] = 0xD9;
    std::uint8_t* t = d.data() + end + 2;
    std::fill(t, t + 32, 0);
    t[9] = static_cast<std::uint8_t>(f.trailerWord);
    t[10] = static_cast<std::uint8_t>(f.trailerWord >> 8);
    t[28] = f.trailerFlags;
  }
  return d;
}

// What the recorder would make: the AVI and, beside it as "<name>.expected", the index its
// writer wrote while recording. `snapshot` (when set) gets the file as it was before close.
void record(const std::string& avi, const std::string& expectedIndex, Payload payload,
            const std::vector<FramePlan>& frames, bool audio, std::vector<std::uint8_t>* snapshot = nullptr) {
  recording::StreamDescription video;
  video.tag = recording::code::kVideo;
  video.fourcc = payload == Payload::Mjpeg ? recording::code::kMjpg : recording::code::kH264;
  video.fps = 15;
  video.width = 352;
  video.height = 240;
  recording::StreamDescription sound;
  sound.tag = recording::code::kAudio;
  sound.fourcc = recording::code::kG726;
  sound.channels = 1;
  sound.bits = 2;
  sound.sampleRate = 8000;
  int status = 0;
  win::ErrorCode error = 0;
  auto w = recording::AviWriter::create(avi, &video, audio ? &sound : nullptr, status, error);
  ASSERT_TRUE(w) << status;
  recording::CEventIndexWriter index;
  ASSERT_EQ(0, index.open(expectedIndex.c_str()));
  std::mt19937 gen(11);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const auto data = frameData(payload, frames[i], gen);
    std::uint8_t extra[recording::kFrameExtraRecordSize];
    recording::writeFrameExtraRecord({static_cast<std::uint32_t>(i), 1000, 0, frames[i].marks}, extra);
    ASSERT_EQ(0, w->writeVideo(data.data(), data.size(), i % 10 ? 'P' : 'I', extra, sizeof extra));
    // The recorder's writer sees the marks the frame carried (the trailer's are the device's own).
    std::uint8_t marks = frames[i].marks;
    if (frames[i].trailerWord == 1 && (frames[i].trailerFlags & 0x02)) marks |= 0x08;
    if (frames[i].trailerWord == 1 && (frames[i].trailerFlags & 0x80)) marks |= 0xE0;
    ASSERT_EQ(0, index.writeFrame(payload == Payload::Mjpeg ? marks : frames[i].marks));
    if (audio) {
      std::vector<std::uint8_t> a(81, 0x5A);  // odd: padded
      recording::writeFrameExtraRecord({0, 1000, 0, 0}, extra);
      ASSERT_EQ(0, w->writeAudio(a.data(), a.size(), extra, sizeof extra));
    }
  }
  if (snapshot) *snapshot = readAll(avi);
  ASSERT_EQ(0, index.close());
  ASSERT_EQ(0, w->close());
}

std::vector<FramePlan> eventFrames(std::size_t n) {
  std::vector<FramePlan> f(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= 10 && i < 20) f[i].marks = 0xE0;
    if (i % 17 == 5) f[i].marks |= 0x08;
  }
  f[0].marks = 0x08;  // an event on the very first frame
  return f;
}

RebuildResult rebuild(const TempDir& dir, const std::string& name, std::vector<int>* progress = nullptr) {
  CParser parser(dir.path(), name);
  EXPECT_EQ(0, parser.PrepareIndex());
  EXPECT_TRUE(parser.indexOpen());
  return parser.ParseMotionDetection([&](int p) {
    if (progress) progress->push_back(p);
  });
}

struct RebuildCase {
  const char* name;
  Payload payload;
  bool audio;
};

class Rebuild : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(Rebuild, GivesTheIndexWrittenWhileRecording) {
  TempDir dir;
  const auto frames = eventFrames(120);
  record(dir.file("rec.avi"), dir.file("expected.idx"), GetParam().payload, frames, GetParam().audio);
  std::vector<int> progress;
  const RebuildResult r = rebuild(dir, "rec.avi", &progress);
  EXPECT_EQ(RebuildStatus::Rebuilt, r.status);
  EXPECT_EQ(120u, r.frames);
  EXPECT_EQ(readAll(dir.file("expected.idx")), readAll(dir.file("rec.idx")));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(0, progress.front());
  EXPECT_EQ(100, progress.back());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

INSTANTIATE_TEST_SUITE_P(Recordings, Rebuild,
                         ::testing::Values(RebuildCase{"VideoOnly", Payload::Random, false},
                                           RebuildCase{"VideoAndAudio", Payload::Random, true},
                                           RebuildCase{"Mjpeg", Payload::Mjpeg, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RebuildMjpeg, TrailerEventsCountAndABadTrailerOnlyCountsTheFrame) {
  TempDir dir;
  std::vector<FramePlan> frames(30);
  frames[3].trailerFlags = 0x80;         // motion from the device's trailer only
  frames[4].trailerFlags = 0x02;         // input
  frames[5].trailerFlags = 0x82;         // both
  frames[6] = FramePlan{0, 0x80, 2};     // word at 9 not 1: no event
  frames[7] = FramePlan{0xE0, 0x02, 1};  // both sources: flags joined
  record(dir.file("m.avi"), dir.file("expected.idx"), Payload::Mjpeg, frames, false);
  const RebuildResult r = rebuild(dir, "m.avi");
  EXPECT_EQ(30u, r.frames);
  EXPECT_EQ(4u, r.eventFrames);
  const auto idx = readAll(dir.file("m.idx"));
  EXPECT_EQ(readAll(dir.file("expected.idx")), idx);
  ASSERT_EQ(33u + 4 * 17u, idx.size());
  const std::uint8_t want[][2] = {{3, 0x10}, {4, 0x01}, {5, 0x11}, {7, 0x11}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(want[k][0], idx[33 + 17 * k]) << k;
    EXPECT_EQ(want[k][1], idx[33 + 17 * k + 4]) << k;
  }
}

TEST(RebuildDamaged, CutShortNeverClosedAndNoRecordingAtAll) {
  TempDir dir;
  const auto frames = eventFrames(60);
  std::vector<std::uint8_t> open;
  record(dir.file("full.avi"), dir.file("expected.idx"), Payload::Random, frames, true, &open);

  // A take whose writer never closed: no index, movi size 0; every frame is still found.
  writeAll(dir.file("crash.avi"), open);
  RebuildResult r = rebuild(dir, "crash.avi");
  EXPECT_EQ(RebuildStatus::Rebuilt, r.status);
  EXPECT_EQ(60u, r.frames);
  EXPECT_EQ(readAll(dir.file("expected.idx")), readAll(dir.file("crash.idx")));

  // Cut inside a chunk: the frames before the cut, reported as such.
  const auto full = readAll(dir.file("full.avi"));
  writeAll(dir.file("cut.avi"),
           std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<long>(full.size() / 2)));
  r = rebuild(dir, "cut.avi");
  EXPECT_EQ(RebuildStatus::Truncated, r.status);
  EXPECT_GT(r.frames, 20u);
  EXPECT_LT(r.frames, 40u);
  const auto cutIdx = readAll(dir.file("cut.idx"));
  ASSERT_GE(cutIdx.size(), 33u);
  EXPECT_EQ(r.frames, cutIdx[1] | (cutIdx[2] << 8));

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    RebuildStatus status;
  };
  std::vector<std::uint8_t> noAvih(full.begin(), full.begin() + 4200);
  noAvih[24] = 'x';
  std::vector<std::uint8_t> hugeChunk = full;
  hugeChunk[4108 + 4] = 0xFF;  // the first chunk claims more than the file holds
  hugeChunk[4108 + 7] = 0x7F;
  const Case cases[] = {
      {"text file", std::vector<std::uint8_t>(500, 'a'), RebuildStatus::NotAvi},
      {"empty", {}, RebuildStatus::NotAvi},
      {"header only", std::vector<std::uint8_t>(full.begin(), full.begin() + 60), RebuildStatus::NotAvi},
      {"no avih", noAvih, RebuildStatus::NotAvi},
      {"chunk past the end", hugeChunk, RebuildStatus::Truncated},
  };
  for (const Case& c : cases) {
    writeAll(dir.file("bad.avi"), c.bytes);
    std::remove(dir.file("bad.idx").c_str());
    r = rebuild(dir, "bad.avi");
    EXPECT_EQ(c.status, r.status) << c.name;
    EXPECT_EQ(0u, r.frames) << c.name;
    const auto idx = readAll(dir.file("bad.idx"));
    ASSERT_EQ(33u, idx.size()) << c.name;  // the fresh header-only index
    EXPECT_EQ(2, idx[0]) << c.name;
  }

  r = rebuild(dir, "missing.avi");
  EXPECT_EQ(RebuildStatus::NoRecording, r.status);
  EXPECT_EQ(33u, readAll(dir.file("missing.idx")).size());
}

TEST(PrepareIndex, RebuildsOnlyMissingForeignOrUnclosedIndexes) {
  TempDir dir;
  recording::CEventIndexWriter w;
  ASSERT_EQ(0, w.open(dir.file("good.idx").c_str()));
  w.writeFrame(0xE0);
  ASSERT_EQ(0, w.close());
  const auto good = readAll(dir.file("good.idx"));
  auto foreign = good;
  foreign[0] = 1;
  auto unclosed = good;
  unclosed[1] = 0;
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>* bytes;  // null: no index
    int result;
  };
  const std::vector<std::uint8_t> shortFile(good.begin(), good.begin() + 10);
  const Case cases[] = {{"missing", nullptr, 0},
                        {"good", &good, 1},
                        {"other version", &foreign, 0},
                        {"count 0", &unclosed, 0},
                        {"short", &shortFile, 0}};
  for (const Case& c : cases) {
    std::remove(dir.file("r.idx").c_str());
    if (c.bytes) writeAll(dir.file("r.idx"), *c.bytes);
    CParser p(dir.path(), "r.avi");
    EXPECT_EQ(c.result, p.PrepareIndex()) << c.name;
    EXPECT_EQ(c.result == 0, p.indexOpen()) << c.name;
    p.CloseIndex();
    if (c.result == 0) {
      EXPECT_EQ(33u, readAll(dir.file("r.idx")).size()) << c.name;
    } else {
      EXPECT_EQ(*c.bytes, readAll(dir.file("r.idx"))) << c.name;
    }
  }
  // An index a recording is still writing is left alone.
  recording::CEventIndexWriter live;
  ASSERT_EQ(0, live.open(dir.file("live.idx").c_str()));
  CParser p(dir.path(), "live.avi");
  EXPECT_EQ(1, p.PrepareIndex());
  EXPECT_FALSE(p.indexOpen());
  live.close();
  // No dot in the name: nowhere to put an index.
  CParser none(dir.path(), "nodot");
  EXPECT_EQ(1, none.PrepareIndex());
}

}  // namespace
}  // namespace viewer

namespace viewer {
namespace {

TEST(IndexScanJob, RunsTheRebuildOnAWorkerAndReportsTheEnd) {
  TempDir dir;
  record(dir.file("s.avi"), dir.file("expected.idx"), Payload::Random, eventFrames(200), true);
  auto parser = std::make_shared<CParser>(dir.path(), "s.avi");
  ASSERT_EQ(0, parser->PrepareIndex());
  std::mutex m;
  std::vector<int> progress;
  std::atomic<int> doneCalls{0};
  IndexScanJob job;
  ASSERT_TRUE(job.start(
      parser,
      [&](int p) {
        std::lock_guard l(m);
        progress.push_back(p);
      },
      [&](const RebuildResult& r) {
        EXPECT_EQ(200u, r.frames);
        ++doneCalls;
      }));
  EXPECT_FALSE(IndexScanJob().start(nullptr, {}, {}));
  ASSERT_TRUE(job.wait(std::chrono::seconds(20)));
  EXPECT_EQ(1, doneCalls.load());
  EXPECT_EQ(RebuildStatus::Rebuilt, job.result().status);
  EXPECT_EQ(readAll(dir.file("expected.idx")), readAll(dir.file("s.idx")));
  std::lock_guard l(m);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(100, progress.back());
}

}  // namespace
}  // namespace viewer
