// Feeder and recorder thread with real files: event takes, audio sync, codec change, path
// switches, saved stream headers, a stop that times out.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "netsource/pipeline/recorder_thread.h"
#include "netsource/pipeline/voice_frames.h"
#include "recording/frame_extra_record.h"
#include "testing/test_files.h"
#include "testing/wait.h"

namespace pipeline {
namespace {

using namespace zpt::test;
using netlib::fourcc;
using recording::FrameExtraRecord;
using recording::readFrameExtraRecord;
using recording::StreamDescription;

struct Events {
  std::mutex mutex;
  std::vector<std::array<long, 3>> seen;
  RecorderEventSink sink() {
    return [this](long c, long a, long b) {
      std::lock_guard<std::mutex> lock(mutex);
      seen.push_back({c, a, b});
    };
  }
  std::vector<std::array<long, 3>> all() {
    std::lock_guard<std::mutex> lock(mutex);
    return seen;
  }
};

struct Rig {
  std::shared_ptr<FramePool> pool = std::make_shared<FramePool>();
  std::shared_ptr<RecordFeeder> feeder = std::make_shared<RecordFeeder>();
  std::shared_ptr<RecordVideoQueue> video = std::make_shared<RecordVideoQueue>(pool);
  std::shared_ptr<RecordAudioQueue> audio = std::make_shared<RecordAudioQueue>();
  std::uint32_t frameNumber = 0;
  Rig() {
    feeder->reset();
    feeder->attachVideoQueue(video);
    feeder->attachAudioQueue(audio);
  }
  int putVideo(char type, std::uint32_t seconds, std::uint8_t marks = 0, netlib::FourCC codec = fourcc("H264"),
               std::vector<std::uint8_t> data = {0, 0, 0, 1, 0x41, 1, 2, 3}, std::uint32_t us = 500000) {
    FrameRecord* r = pool->get(data.size());
    r->format.codec = codec;
    r->format.fps = 10;
    r->format.bitrate = 500;
    r->format.width = 320;
    r->format.height = 240;
    r->pictureType = static_cast<std::uint8_t>(type);
    r->seconds = seconds;
    r->microseconds = us;
    r->eventMarks = marks;
    r->frameNumber = ++frameNumber;
    r->dataLength = static_cast<std::uint32_t>(data.size());
    std::copy(data.begin(), data.end(), r->data());
    pool->addReference(r);
    const int result = feeder->putVideo(r);
    pool->release(r);
    return result;
  }
  void putAudio(std::uint32_t seconds, std::uint32_t us, std::uint8_t fill) {
    AudioBuffer b;
    b.seconds = seconds;
    b.microseconds = us;
    b.dataLength = 8;
    std::fill(b.data, b.data + 8, fill);
    feeder->putAudio(b);
  }
};

// The chunks of a closed or unclosed recording, in file order.
struct Chunk {
  std::string code;
  std::vector<std::uint8_t> data;
};
std::vector<Chunk> chunksOf(const std::string& path) {
  const auto d = readAll(path);
  std::vector<Chunk> out;
  std::size_t at = 4108;
  const std::size_t end = u32At(d, 4100) ? 4104 + u32At(d, 4100) : d.size();
  while (at + 8 <= end && at + 8 <= d.size()) {
    const std::uint32_t n = u32At(d, at + 4);
    out.push_back({tagAt(d, at), {d.begin() + static_cast<long>(at) + 8, d.begin() + static_cast<long>(at + 8 + n)}});
    at += 8 + n + (n & 1);
  }
  return out;
}
std::vector<Chunk> videoChunksOf(const std::string& path) {
  std::vector<Chunk> out;
  for (Chunk& c : chunksOf(path)) {
    if (c.code == "00dc") out.push_back(std::move(c));
  }
  return out;
}
std::vector<FrameExtraRecord> videoExtras(const std::string& path) {
  std::vector<FrameExtraRecord> out;
  const auto chunks = chunksOf(path);
  for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
    if (chunks[i].code == "00dc") out.push_back(readFrameExtraRecord(chunks[i + 1].data.data()));
  }
  return out;
}

template <class F>
bool waitFor(F done, int ms = 3000) {
  return waitUntil(done, ms);
}

TEST(Recorder, EventTakeRunsToTheFirstKeyPictureAfterThePostTime) {
  TempDir dir;
  Rig rig;
  rig.feeder->setEvents(false, true, 0, 10);
  Events events;
  RecorderThread rec(rig.feeder, events.sink());
  rec.setPath(dir.file("e.avi"));
  rec.setIndexPath(dir.file("e.idx").c_str());
  rec.setSaveIndex(true);
  ASSERT_TRUE(rec.start());
  // Waiting: only the pictures since the last key picture are kept.
  rig.putVideo('I', 90);
  rig.putVideo('P', 90);
  rig.putVideo('I', 99);
  rig.putVideo('P', 99);
  rig.putVideo('P', 100, 0xE0);  // motion at second 100: record until 110
  rig.putVideo('P', 105);
  rig.putVideo('I', 108);
  rig.putVideo('P', 110);
  rig.putVideo('I', 110);  // ends the take, not written
  rig.putVideo('P', 111);
  ASSERT_TRUE(waitFor([&] { return rec.recordedVideo() == 6; }));
  EXPECT_TRUE(staysFalse([&] { return rec.recordedVideo() != 6; }, 50));
  // The take of the ending key picture puts the feeder back to waiting; nothing after it is written.
  waitFor([&] { return rig.feeder->videoState() == RecordFeeder::kWaiting; });
  EXPECT_EQ(rig.feeder->videoState(), RecordFeeder::kWaiting);
  EXPECT_EQ(rec.recordedVideo(), 6u);
  EXPECT_TRUE(rec.stop());
  const auto extras = videoExtras(dir.file("e.avi"));
  ASSERT_EQ(extras.size(), 6u);
  EXPECT_EQ(extras.front().frameNumber, 3u);  // the key picture at second 99
  EXPECT_EQ(extras.back().frameNumber, 8u);
  EXPECT_EQ(extras[2].eventMarks, 0xE0);
  const auto idx = readAll(dir.file("e.idx"));
  ASSERT_EQ(idx.size(), 33u + 17);
  EXPECT_EQ(u32At(idx, 1), 6u);
  EXPECT_EQ(u32At(idx, 33), 2u);
  EXPECT_EQ(idx[37], 0x10);
  EXPECT_TRUE(events.all().empty());
  EXPECT_TRUE(rec.path().empty());  // a new recording needs a new path
}

TEST(Recorder, AudioBeforeTheFirstPictureLess60msIsDropped) {
  TempDir dir;
  Rig rig;
  rig.feeder->setEvents(false, false, 0, 0);
  Events events;
  RecorderThread rec(rig.feeder, events.sink());
  rec.setPath(dir.file("a.avi"));
  StreamDescription a;
  a.fourcc = fourcc("PCM ");
  a.channels = 1;
  a.bits = 8;
  a.sampleRate = 8000;
  rec.setAudioFormat(a);
  rec.setRecordAudio(true);
  rig.putAudio(49, 900000, 1);  // too old
  rig.putAudio(50, 10000, 2);   // the picture is at 50.030: from 49.970 on is kept
  rig.putAudio(49, 960000, 3);  // before 49.970: dropped
  rig.putAudio(49, 980000, 4);  // kept
  rig.putVideo('I', 50, 0, fourcc("H264"), {0, 0, 0, 1, 0x65, 9}, 30000);
  ASSERT_TRUE(rec.start());
  ASSERT_TRUE(waitFor([&] { return rec.recordedAudio() == 2; }));
  rec.stop();
  std::vector<std::uint8_t> fills;
  for (const Chunk& c : chunksOf(dir.file("a.avi"))) {
    if (c.code == "01wb") fills.push_back(c.data[0]);
  }
  EXPECT_EQ(fills, (std::vector<std::uint8_t>{2, 4}));
}

TEST(Recorder, CodecChangeLeavesTheFileWithTheFirstCoding) {
  TempDir dir;
  Rig rig;
  rig.feeder->setEvents(false, false, 0, 0);
  Events events;
  RecorderThread rec(rig.feeder, events.sink());
  rec.setPath(dir.file("c.avi"));
  ASSERT_TRUE(rec.start());
  rig.putVideo('I', 1);
  rig.putVideo('P', 1);
  ASSERT_TRUE(waitFor([&] { return rec.recordedVideo() == 2; }));
  rig.putVideo('I', 2, 0, fourcc("MJPG"), {0xFF, 0xD8, 0xFF, 0xD9});
  rig.putVideo('I', 2, 0, fourcc("MJPG"), {0xFF, 0xD8, 0xFF, 0xD9});
  EXPECT_TRUE(staysFalse([&] { return rec.recordedVideo() != 2; }, 100));
  EXPECT_EQ(rec.recordedVideo(), 2u);
  EXPECT_TRUE(rec.running());
  rec.stop();
  const auto d = readAll(dir.file("c.avi"));
  EXPECT_EQ(tagAt(d, 112), "H264");
  EXPECT_EQ(u32At(d, 48), 2u);
}

TEST(Recorder, NewPathSwitchesFilesAtTheNextKeyPictureWithTheSavedHeaders) {
  TempDir dir;
  Rig rig;
  rig.feeder->setEvents(false, false, 0, 0);
  Events events;
  RecorderThread rec(rig.feeder, events.sink());
  rec.setPath(dir.file("1.avi"));
  ASSERT_TRUE(rec.start());
  const std::vector<std::uint8_t> sps = {0, 0, 0, 1, 0x67, 0x42, 0, 0x1E, 0, 0, 0, 1, 0x68, 0xCE};
  std::vector<std::uint8_t> idrWithHeaders = sps;
  for (std::uint8_t b : {0, 0, 0, 1, 0x65, 0x88, 0x84}) idrWithHeaders.push_back(b);
  const std::vector<std::uint8_t> idrAlone = {0, 0, 0, 1, 0x65, 0x88, 0x99};
  rig.putVideo('I', 1, 0, fourcc("H264"), idrWithHeaders);
  rig.putVideo('P', 1);
  ASSERT_TRUE(waitFor([&] { return rec.recordedVideo() == 2; }));
  rec.setPath(dir.file("2.avi"));
  ASSERT_TRUE(rec.waitForPathTaken(3000));
  rig.putVideo('P', 2);  // the new file waits for a key picture
  rig.putVideo('I', 2, 0, fourcc("H264"), idrAlone);
  rig.putVideo('P', 2);
  ASSERT_TRUE(waitFor([&] { return rec.recordedVideo() == 4; }));
  rec.stop();
  const auto first = videoChunksOf(dir.file("1.avi"));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].data, idrWithHeaders);  // stored unchanged
  const auto second = videoChunksOf(dir.file("2.avi"));
  ASSERT_EQ(second.size(), 2u);
  std::vector<std::uint8_t> expected = sps;
  expected.insert(expected.end(), idrAlone.begin(), idrAlone.end());
  EXPECT_EQ(second[0].data, expected);
  EXPECT_EQ(u32At(readAll(dir.file("1.avi")), 48), 2u);  // closed with its final header
}

TEST(Recorder, SequenceHeaderRules) {
  struct Row {
    const char* codec;
    std::vector<std::uint8_t> picture;
    std::size_t header;
  };
  const Row rows[] = {
      {"MPG2", {0, 0, 1, 0xB3, 1, 2, 0, 0, 1, 0xB8, 5, 0, 0, 1, 0}, 6},
      {"MPG1", {0, 0, 1, 0xB3, 1, 2, 3, 0, 0, 1, 0x00, 7}, 7},
      {"MPG2", {0, 0, 1, 0xB8, 5, 0, 0, 1, 0}, 0},
      {"DX50", {0, 0, 1, 0xB0, 1, 0, 0, 1, 0xB5, 2, 0, 0, 1, 0x20, 3, 0, 0, 1, 0xB6, 4}, 15},
      {"DX50", {0, 0, 1, 0xB6, 4}, 0},
      {"H264", {0, 0, 0, 1, 0x67, 1, 0, 0, 0, 1, 0x68, 2, 0, 0, 0, 1, 0x65, 3}, 12},
      {"H264", {0, 0, 0, 1, 0x06, 1, 0, 0, 1, 0x65, 3}, 0},
      {"MJPG", {0xFF, 0xD8, 0, 0, 1, 0xB3}, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(SequenceHeader::headerLength(netlib::fourccOf(r.codec), r.picture.data(), r.picture.size()), r.header)
        << r.codec;
  }
}

TEST(Recorder, MissingPathAndMissingFolderAreReported) {
  TempDir dir;
  Rig rig;
  rig.feeder->setEvents(false, false, 0, 0);
  Events events;
  {
    RecorderThread rec(rig.feeder, events.sink());
    ASSERT_TRUE(rec.start());
    ASSERT_TRUE(waitFor([&] { return !rec.running(); }));
  }
  {
    RecorderThread rec(rig.feeder, events.sink());
    rec.setPath(dir.file("none/x.avi"));
    ASSERT_TRUE(rec.start());
    rig.putVideo('I', 1);
    ASSERT_TRUE(waitFor([&] { return !rec.running(); }));
  }
  const auto seen = events.all();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::array<long, 3>{EC_ZPT_RECORDING_FAILED, kFailNoFileName, 0}));
  EXPECT_EQ(seen[1], (std::array<long, 3>{EC_ZPT_RECORDING_FAILED, kFailPathNotFound, 3}));
}

// A thread that does not end within the stop wait keeps what it uses: the caller frees nothing
// under it, and the thread still closes its file when it comes back.
TEST(Recorder, StopThatTimesOutLeavesTheWriterToTheThread) {
  TempDir dir;
  std::atomic<bool> inSink{false};
  std::atomic<bool> sinkDone{false};
  std::vector<std::uint8_t> big(3000, 5);
  {
    Rig rig;
    rig.feeder->setEvents(false, false, 0, 0);
    auto rec = std::make_unique<RecorderThread>(rig.feeder, [&](long, long, long) {
      inSink = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(3500));
      sinkDone = true;
    });
    rec->setPath(dir.file("s.avi"));
    ASSERT_TRUE(rec->start());
    {
      FileSizeLimit limit(4108 + 2 * 3008 + 100);
      for (int i = 0; i < 3; ++i) rig.putVideo(i == 0 ? 'I' : 'P', 1, 0, fourcc("H264"), big);
      ASSERT_TRUE(waitFor([&] { return inSink.load(); }));
    }
    EXPECT_FALSE(rec->stop());  // the thread is still in its report
    rec.reset();
  }
  ASSERT_TRUE(waitFor([&] { return sinkDone.load(); }, 5000));
  ASSERT_TRUE(waitFor([&] { return u32At(readAll(dir.file("s.avi")), 48) == 2; }));
  const auto d = readAll(dir.file("s.avi"));
  EXPECT_EQ(u32At(d, 4) + 8, d.size());
}

TEST(VoiceFrames, HeadersGoAndG726CodesAreReversed) {
  const std::uint8_t in[] = {0x00, 0x01, 0x01, 0x00, 0x1B, 0x01, 0x00, 0x01, 0x01,
                             0x00, 0xE4, 0x00, 0x00, 0x01, 0x09, 0x00, 0x11};  // last frame claims too much
  std::uint8_t out[sizeof in];
  ASSERT_EQ(convertVoiceFrames(fourcc("G726"), in, sizeof in, out), 4u);
  EXPECT_EQ(out[0], 0xE4);
  EXPECT_EQ(out[1], 0x40);
  EXPECT_EQ(out[2], 0x1B);
  EXPECT_EQ(out[3], 0x00);
  ASSERT_EQ(convertVoiceFrames(fourcc("A711"), in, sizeof in, out), 4u);
  EXPECT_EQ(out[0], 0x1B);
  ASSERT_EQ(convertVoiceFrames(fourcc("MPCM"), in, sizeof in, out), sizeof in);
  EXPECT_EQ(reverseG726Codes(0x1B), 0xE4);
}

}  // namespace
}  // namespace pipeline
