// The decoding queue with real coded frames (from libavcodec's encoders, through the codec layer).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <cmath>

#include "codec/testing/video_samples.h"
#include "netsource/pipeline/compressed_frame_queue.h"
#include "netsource/pipeline/frame_pool.h"
#include "netsource/pipeline/video_runable_queue.h"
#include "testing/wait.h"

using namespace pipeline;

namespace {

using codec::VideoCodec;

// Coded frames in coding order; with bFrames, two 'B' pictures between references and each
// frame's picture type in *types.
std::vector<std::vector<std::uint8_t>> encodedFrames(VideoCodec id, int w, int h, int count, bool bFrames = false,
                                                     std::string* types = nullptr) {
  return codec::testing::encodeVideo(id, w, h, count, bFrames, types);
}

std::vector<std::vector<std::uint8_t>> mjpegFrames(int w, int h, int count) {
  return encodedFrames(VideoCodec::Mjpeg, w, h, count);
}

FrameRecord* recordOf(FramePool& pool, const std::vector<std::uint8_t>& data, int w, int h, std::uint32_t number) {
  FrameRecord* r = pool.get(data.size());
  if (!r) return nullptr;
  r->format.codec = netlib::fourcc("MJPG");
  r->format.width = std::uint16_t(w);
  r->format.height = std::uint16_t(h);
  r->pictureType = 'I';
  r->frameNumber = number;
  r->dataLength = std::uint32_t(data.size());
  std::memcpy(r->data(), data.data(), data.size());
  return r;
}

// Takes pictures until count arrived or two seconds passed.
std::vector<VideoItem> drain(QLVVideoRunableQue& q, std::size_t count, std::vector<std::uint32_t>* lengths) {
  std::vector<VideoItem> seen;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (seen.size() < count && std::chrono::steady_clock::now() < until) {
    VideoItem item;
    if (q.next(&item)) {
      lengths->push_back(item.length);
      seen.push_back(item);
      q.giveBack(item, 0);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  return seen;
}

}  // namespace

TEST(VideoRunableQueue, DecodesEveryFrameIntoTheAskedFormatWithItsOwnNumbers) {
  auto pool = std::make_shared<FramePool>();
  auto events = std::make_shared<GraphEventRelay>();
  const auto frames = mjpegFrames(64, 48, 6);
  ASSERT_EQ(frames.size(), 6u);
  QLVVideoRunableQue q(pool, events);
  q.setOutputFormat(VideoOutputFormat{0x8, 64, 48, 128});
  ASSERT_EQ(q.start(), 0);
  EXPECT_EQ(q.start(), -1);  // one thread at a time
  std::vector<std::uint32_t> lengths;
  std::vector<std::uint32_t> numbers;
  for (std::uint32_t i = 0; i < frames.size(); ++i) {
    FrameRecord* r = recordOf(*pool, frames[i], 64, 48, 100 + i);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(q.put(r), 0);
    // The pin's side: one at a time, so both slots are never exhausted for long.
    for (auto& item : drain(q, 1, &lengths)) numbers.push_back(item.frameNumber);
  }
  EXPECT_EQ(numbers.size(), 6u);
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], 100 + i);
  for (auto l : lengths) EXPECT_EQ(l, 64u * 48 * 2);
  q.stop();
  q.reset();
  EXPECT_EQ(pool->stats(FramePool::classFor(frames[0].size())).free,
            pool->stats(FramePool::classFor(frames[0].size())).made);
}

TEST(VideoRunableQueue, BothSlotsInUseLeaveTheInputUntouched) {
  auto pool = std::make_shared<FramePool>();
  const auto frames = mjpegFrames(32, 32, 4);
  ASSERT_EQ(frames.size(), 4u);
  QLVVideoRunableQue q(pool, std::make_shared<GraphEventRelay>());
  q.setOutputFormat(VideoOutputFormat{0x100, 32, 32, 128});
  ASSERT_EQ(q.start(), 0);
  for (std::uint32_t i = 0; i < 4; ++i) ASSERT_EQ(q.put(recordOf(*pool, frames[i], 32, 32, i)), 0);
  ASSERT_TRUE(zpt::test::waitUntil([&] { return q.picturesDecoded() >= 2; }, 5000));
  EXPECT_TRUE(zpt::test::staysFalse([&] { return q.picturesDecoded() > 2; }, 200));
  // Two pictures ready; the third frame waits in the queue or in the decoder's hands.
  EXPECT_GE(q.depth(), 3);
  EXPECT_EQ(q.picturesDecoded(), 2u);
  q.stop();
}

TEST(VideoRunableQueue, AStopBeforeAnyFormatPostsOutputTypeChanged) {
  auto events = std::make_shared<GraphEventRelay>();
  std::vector<long> codes;
  std::mutex m;
  events->attach([&](long code, long, long) {
    std::lock_guard<std::mutex> lock(m);
    codes.push_back(code);
  });
  QLVVideoRunableQue q(std::make_shared<FramePool>(), events);
  ASSERT_EQ(q.start(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  q.stop();
  std::lock_guard<std::mutex> lock(m);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0], kEventOutputTypeChanged);
}

TEST(VideoRunableQueue, AnUndecodableCodingGivesNoPictures) {
  auto pool = std::make_shared<FramePool>();
  QLVVideoRunableQue q(pool, std::make_shared<GraphEventRelay>());
  q.setOutputFormat(VideoOutputFormat{0x8, 64, 48, 128});
  ASSERT_EQ(q.start(), 0);
  std::vector<std::uint8_t> junk(500, 0x5A);
  FrameRecord* r = recordOf(*pool, junk, 64, 48, 1);
  r->format.codec = netlib::fourcc("XXXX");
  ASSERT_EQ(q.put(r), 0);
  EXPECT_TRUE(zpt::test::staysFalse([&] { return q.picturesDecoded() > 0; }, 100));
  EXPECT_EQ(q.picturesDecoded(), 0u);
  q.stop();
}

TEST(VideoRunableQueue, EveryLibavcodecCodingGivesPicturesOfItsSize) {
  struct Row {
    VideoCodec id;
    const char* fourcc;
    int w, h;
  };
  const Row rows[] = {{VideoCodec::Mpeg4, "DX50", 64, 48},  {VideoCodec::Mpeg4, "MP4S", 64, 48},
                      {VideoCodec::Mpeg1, "MPG1", 64, 48},  {VideoCodec::Mpeg2, "MPG2", 64, 48},
                      {VideoCodec::H263, "H263", 176, 144}, {VideoCodec::Mjpeg, "MJPG", 64, 48}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fourcc);
    const auto frames = encodedFrames(row.id, row.w, row.h, 8);
    ASSERT_GE(frames.size(), 7u);
    auto pool = std::make_shared<FramePool>();
    QLVVideoRunableQue q(pool, std::make_shared<GraphEventRelay>());
    q.setOutputFormat(VideoOutputFormat{0x4, std::uint32_t(row.w), std::uint32_t(row.h), std::uint32_t(row.w)});
    ASSERT_EQ(q.start(), 0);
    std::vector<std::uint32_t> lengths, numbers;
    for (std::uint32_t i = 0; i < frames.size(); ++i) {
      FrameRecord* r = recordOf(*pool, frames[i], row.w, row.h, 10 + i);
      r->format.codec = netlib::fourccOf(row.fourcc);
      r->pictureType = i % 10 == 0 ? 'I' : 'P';
      ASSERT_EQ(q.put(r), 0);
      // A decoder may hold the newest picture until the next frame: drain what came.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      VideoItem item;
      while (q.next(&item)) {
        lengths.push_back(item.length);
        numbers.push_back(item.frameNumber);
        q.giveBack(item, 0);
      }
    }
    q.stop();
    EXPECT_GE(numbers.size(), frames.size() - 1);
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], 10 + i);  // paired with their own input
    for (auto l : lengths) EXPECT_EQ(l, std::uint32_t(row.w * row.h * 3 / 2));
  }
}

// Without 'B' pictures (frame types I and IP) an MPEG-1/2 picture comes out with its own frame,
// not one frame later: the last picture before a pause in the stream is shown too.
TEST(VideoRunableQueue, MpegPicturesOfIAndIpStreamsComeOutWithTheirOwnFrame) {
  struct Row {
    VideoCodec id;
    const char* fourcc;
    std::uint8_t frameType;
  };
  const Row rows[] = {{VideoCodec::Mpeg1, "MPG1", 2}, {VideoCodec::Mpeg2, "MPG2", 2}, {VideoCodec::Mpeg2, "MPG2", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.fourcc) + " frame type " + std::to_string(row.frameType));
    const auto frames = encodedFrames(row.id, 64, 48, 12);
    ASSERT_EQ(frames.size(), 12u);
    auto pool = std::make_shared<FramePool>();
    QLVVideoRunableQue q(pool, std::make_shared<GraphEventRelay>());
    q.setOutputFormat(VideoOutputFormat{0x4, 64, 48, 64});
    ASSERT_EQ(q.start(), 0);
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t i = 0; i < frames.size(); ++i) {
      FrameRecord* r = recordOf(*pool, frames[i], 64, 48, 10 + i);
      r->format.codec = netlib::fourccOf(row.fourcc);
      r->format.frameType = row.frameType;
      r->pictureType = i % 10 == 0 ? 'H' : 'P';
      ASSERT_EQ(q.put(r), 0);
      std::vector<std::uint32_t> lengths;
      const auto got = drain(q, 1, &lengths);
      ASSERT_EQ(got.size(), 1u) << "no picture for frame " << i;
      numbers.push_back(got[0].frameNumber);
    }
    q.stop();
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], 10 + i);
  }
}

// A new frame type reopens the MPEG-2 decoder in the other mode: the 'P' pictures up to the next
// key picture (with its sequence header) give no pictures; from there on the stream decodes again.
TEST(VideoRunableQueue, AFrameTypeChangeWaitsForTheNextKeyPicture) {
  const auto frames = encodedFrames(VideoCodec::Mpeg2, 64, 48, 14);
  ASSERT_EQ(frames.size(), 14u);
  auto pool = std::make_shared<FramePool>();
  QLVVideoRunableQue q(pool, std::make_shared<GraphEventRelay>());
  q.setOutputFormat(VideoOutputFormat{0x4, 64, 48, 64});
  ASSERT_EQ(q.start(), 0);
  std::vector<std::uint32_t> numbers;
  for (std::uint32_t i = 0; i < frames.size(); ++i) {
    FrameRecord* r = recordOf(*pool, frames[i], 64, 48, 10 + i);
    r->format.codec = netlib::fourcc("MPG2");
    r->format.frameType = i < 5 ? 2 : 3;  // IP, then IPB from the sixth frame
    r->pictureType = i % 10 == 0 ? 'H' : 'P';
    ASSERT_EQ(q.put(r), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    VideoItem item;
    while (q.next(&item)) {
      numbers.push_back(item.frameNumber);
      q.giveBack(item, 0);
    }
  }
  q.stop();
  // 10..14 decoded at once; 15..19 dropped; from the key picture 20 on, one frame behind.
  const std::vector<std::uint32_t> expected = {10, 11, 12, 13, 14, 20, 21, 22};
  EXPECT_EQ(numbers, expected);
}

// With 'B' pictures the decoder gives pictures in display order. Each still comes out (only the
// newest reference stays inside), keeps its own picture type, and the frame numbers rise by one,
// so the pin paces as the device sent.
TEST(VideoRunableQueue, ReorderedPicturesKeepTheirTypesAndRisingNumbers) {
  struct Row {
    VideoCodec id;
    const char* fourcc;
  };
  const Row rows[] = {{VideoCodec::Mpeg2, "MPG2"}, {VideoCodec::Mpeg1, "MPG1"}, {VideoCodec::Mpeg4, "DX50"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fourcc);
    std::string types;
    const auto frames = encodedFrames(row.id, 64, 48, 13, true, &types);
    ASSERT_EQ(frames.size(), 13u);
    ASSERT_EQ(std::count(types.begin(), types.end(), 'B'), 8) << types;
    auto pool = std::make_shared<FramePool>();
    QLVVideoRunableQue q(pool, std::make_shared<GraphEventRelay>());
    q.setOutputFormat(VideoOutputFormat{0x4, 64, 48, 64});
    ASSERT_EQ(q.start(), 0);
    std::vector<std::uint32_t> numbers;
    std::string delivered;
    for (std::uint32_t i = 0; i < frames.size(); ++i) {
      FrameRecord* r = recordOf(*pool, frames[i], 64, 48, 10 + i);
      r->format.codec = netlib::fourccOf(row.fourcc);
      r->format.frameType = 3;
      r->pictureType = std::uint8_t(types[i]);
      ASSERT_EQ(q.put(r), 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      VideoItem item;
      while (q.next(&item)) {
        numbers.push_back(item.frameNumber);
        delivered += char(item.pictureType);
        q.giveBack(item, 0);
      }
    }
    q.stop();
    ASSERT_EQ(numbers.size(), frames.size() - 1) << delivered;
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], 10 + i);
    // Display order: the 'B' pictures come before the reference sent ahead of them.
    EXPECT_EQ(delivered, "IBBPBBPBBPBB") << types;  // the last key picture stays inside
  }
}

// Our RGB32 pictures of an H.264 stream against libavcodec + libswscale's decode of the same stream.
TEST(VideoRunableQueue, H264ToRgb32IsWithin40DbOfAnIndependentDecode) {
  const int w = 64, h = 48;
  const auto frames = encodedFrames(VideoCodec::H264, w, h, 6);
  if (frames.empty()) GTEST_SKIP() << "no H.264 encoder in this FFmpeg";
  // The reference: decode and convert with FFmpeg alone.
  const auto reference = codec::testing::referenceBgrx(VideoCodec::H264, frames, w, h);
  auto pool = std::make_shared<FramePool>();
  QLVVideoRunableQue q(pool, std::make_shared<GraphEventRelay>());
  q.setOutputFormat(VideoOutputFormat{0x100, std::uint32_t(w), std::uint32_t(h), std::uint32_t(w * 4)});
  ASSERT_EQ(q.start(), 0);
  std::vector<std::vector<std::uint8_t>> ours;
  for (std::uint32_t i = 0; i < frames.size(); ++i) {
    FrameRecord* r = recordOf(*pool, frames[i], w, h, i);
    r->format.codec = netlib::fourcc("H264");
    r->pictureType = i == 0 ? 'I' : 'P';
    ASSERT_EQ(q.put(r), 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    VideoItem item;
    while (std::chrono::steady_clock::now() < until) {
      if (q.next(&item)) {
        ours.emplace_back(item.data, item.data + item.length);
        q.giveBack(item, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  q.stop();
  ASSERT_GE(ours.size(), 4u);
  for (std::size_t i = 0; i < ours.size(); ++i) {
    ASSERT_EQ(ours[i].size(), reference[i].size());
    double se = 0;
    std::size_t n = 0;
    for (std::size_t k = 0; k < ours[i].size(); ++k) {
      if (k % 4 == 3) continue;  // the unused fourth byte
      const double d = double(ours[i][k]) - double(reference[i][k]);
      se += d * d, ++n;
    }
    const double mse = se / double(n);
    const double psnr = mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
    EXPECT_GT(psnr, 40.0) << "picture " << i;
  }
}
