#include "codec/video_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/testing/video_samples.h"

namespace {

using codec::VideoCodec;
using Bytes = std::vector<uint8_t>;

uint32_t fourcc(const char* s) { return bytes::load32(reinterpret_cast<const uint8_t*>(s)); }

TEST(VideoCodecTable, DeviceCodesAndOtherAviNames) {
  struct Row {
    const char* fourcc;
    VideoCodec codec;
  };
  const Row rows[] = {{"H264", VideoCodec::H264},  {"h264", VideoCodec::H264},  {"avc1", VideoCodec::H264},
                      {"DX50", VideoCodec::Mpeg4}, {"MP4S", VideoCodec::Mpeg4}, {"XVID", VideoCodec::Mpeg4},
                      {"MPG1", VideoCodec::Mpeg1}, {"MPG2", VideoCodec::Mpeg2}, {"H263", VideoCodec::H263},
                      {"MJPG", VideoCodec::Mjpeg}, {"YV12", VideoCodec::None},  {"ABCD", VideoCodec::None}};
  for (const Row& r : rows) {
    EXPECT_EQ(codec::videoCodecOf(fourcc(r.fourcc)), r.codec) << r.fourcc;
  }
  EXPECT_EQ(codec::videoCodecOf(0), VideoCodec::None);
  for (const char* device : {"H264", "DX50", "MPG1", "MPG2", "H263", "MJPG"}) {
    const uint32_t f = fourcc(device);
    EXPECT_EQ(codec::deviceFourccOf(codec::videoCodecOf(f)), f) << device;
  }
  EXPECT_TRUE(codec::holdsPicturesBack(VideoCodec::Mpeg2));
  EXPECT_FALSE(codec::holdsPicturesBack(VideoCodec::Mpeg4));
}

TEST(VideoDecoder, RefusesWhatItCannotOpen) {
  codec::VideoDecoder d;
  const codec::VideoDecoderSettings bad[] = {
      {VideoCodec::None, 64, 48}, {VideoCodec::H264, 0, 48}, {VideoCodec::Mjpeg, 64, 8193}};
  for (const auto& s : bad) EXPECT_FALSE(d.open(s));
  EXPECT_FALSE(d.isOpen());
  const uint8_t byte = 0;
  EXPECT_EQ(d.decode(&byte, 1, 0, true, [](const codec::Picture&) { return true; }), -1);
  EXPECT_EQ(d.drain([](const codec::Picture&) { return true; }), 0);
}

struct Decoded {
  uint32_t width, height;
  int64_t time;
  bool sizeChanged;
  codec::PixelLayout layout;
};

// Every picture of the units, each decoded in its own call; the call that gave it in *calls.
std::vector<Decoded> decodeAll(codec::VideoDecoder& d, const std::vector<Bytes>& units, std::vector<size_t>* calls,
                               bool drain = true) {
  std::vector<Decoded> out;
  size_t call = 0;
  auto keep = [&](const codec::Picture& p) {
    out.push_back({p.width, p.height, p.time, p.sizeChanged, p.layout});
    if (calls) calls->push_back(call);
    return true;
  };
  for (; call < units.size(); ++call)
    (void)d.decode(units[call].data(), units[call].size(), int64_t(100 + call), false, keep);
  if (drain) (void)d.drain(keep);  // the pictures are counted through keep
  return out;
}

// Each coding gives every picture at its size, carrying the time of the data that made it.
TEST(VideoDecoder, EveryCodingGivesEveryPictureWithItsTime) {
  struct Row {
    VideoCodec codec;
    int w, h;
  };
  const Row rows[] = {{VideoCodec::H264, 64, 48},  {VideoCodec::Mpeg4, 64, 48},  {VideoCodec::Mpeg1, 64, 48},
                      {VideoCodec::Mpeg2, 64, 48}, {VideoCodec::H263, 176, 144}, {VideoCodec::Mjpeg, 64, 48}};
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.codec));
    const auto units = codec::testing::encodeVideo(row.codec, row.w, row.h, 8);
    if (units.empty() && row.codec == VideoCodec::H264) continue;  // no libx264 in this FFmpeg
    ASSERT_EQ(units.size(), 8u);
    codec::VideoDecoder d;
    ASSERT_TRUE(d.open({row.codec, uint32_t(row.w), uint32_t(row.h)}));
    const auto pictures = decodeAll(d, units, nullptr);
    ASSERT_EQ(pictures.size(), units.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
      EXPECT_EQ(pictures[i].width, uint32_t(row.w));
      EXPECT_EQ(pictures[i].height, uint32_t(row.h));
      EXPECT_EQ(pictures[i].time, int64_t(100 + i));
      EXPECT_FALSE(pictures[i].sizeChanged);
    }
  }
}

// MPEG-2 holds each picture until the next one unless opened low-delay; the drain gives the last.
TEST(VideoDecoder, LowDelayHandsOutEachMpegPictureWithItsOwnData) {
  const auto units = codec::testing::encodeVideo(VideoCodec::Mpeg2, 64, 48, 6);
  ASSERT_EQ(units.size(), 6u);
  for (bool lowDelay : {false, true}) {
    SCOPED_TRACE(lowDelay);
    codec::VideoDecoderSettings s{VideoCodec::Mpeg2, 64, 48};
    s.lowDelay = lowDelay;
    codec::VideoDecoder d;
    ASSERT_TRUE(d.open(s));
    std::vector<size_t> calls;
    const auto pictures = decodeAll(d, units, &calls);
    ASSERT_EQ(pictures.size(), 6u);
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], lowDelay ? i : i + 1);  // the drain is call 6
  }
}

// A new size mid-stream is noticed once, on its first picture; the announced size counts as the
// size before the first picture.
TEST(VideoDecoder, SizeChangeIsNoticedOnTheFirstPictureOfTheNewSize) {
  auto units = codec::testing::encodeVideo(VideoCodec::Mjpeg, 64, 48, 3);
  const auto small = codec::testing::encodeVideo(VideoCodec::Mjpeg, 32, 16, 2);
  units.insert(units.end(), small.begin(), small.end());
  ASSERT_EQ(units.size(), 5u);
  codec::VideoDecoder d;
  ASSERT_TRUE(d.open({VideoCodec::Mjpeg, 64, 48}));
  const auto pictures = decodeAll(d, units, nullptr);
  ASSERT_EQ(pictures.size(), 5u);
  const bool expected[] = {false, false, false, true, false};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(pictures[i].sizeChanged, expected[i]) << i;
  EXPECT_EQ(pictures[3].width, 32u);
  EXPECT_EQ(pictures[0].layout, codec::PixelLayout::Yuv420);

  const auto mpeg4 = codec::testing::encodeVideo(VideoCodec::Mpeg4, 64, 48, 2);
  codec::VideoDecoder announcedOther;
  ASSERT_TRUE(announcedOther.open({VideoCodec::Mpeg4, 320, 240}));
  const auto other = decodeAll(announcedOther, mpeg4, nullptr);
  ASSERT_EQ(other.size(), 2u);
  EXPECT_TRUE(other[0].sizeChanged);
  EXPECT_FALSE(other[1].sizeChanged);
}

Bytes copyOfLuma(const codec::Picture& p) {
  Bytes y;
  for (uint32_t r = 0; r < p.height; ++r)
    y.insert(y.end(), p.plane[0] + r * p.stride[0], p.plane[0] + r * p.stride[0] + p.width);
  return y;
}

// A held picture keeps its pixels while the decoder goes on; a sink that says stop leaves the
// rest of the pictures in the decoder for the next call.
TEST(VideoDecoder, HeldPicturesStayWholeAndAStoppingSinkLosesNothing) {
  const auto units = codec::testing::encodeVideo(VideoCodec::Mpeg2, 64, 48, 5);
  ASSERT_EQ(units.size(), 5u);
  codec::VideoDecoder d;
  ASSERT_TRUE(d.open({VideoCodec::Mpeg2, 64, 48}));
  std::vector<codec::HeldPicture> held;
  std::vector<Bytes> seen;
  for (const auto& u : units)
    EXPECT_GE(d.decode(u.data(), u.size(), 0, false,
                       [&](const codec::Picture& p) {
                         held.emplace_back(p);
                         seen.push_back(copyOfLuma(p));
                         return true;
                       }),
              0);
  ASSERT_EQ(held.size(), 4u);
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(copyOfLuma(held[i].picture()), seen[i]) << i;
  codec::HeldPicture moved = std::move(held[0]);
  EXPECT_TRUE(moved);
  EXPECT_FALSE(held[0]);

  int given = 0;
  EXPECT_EQ(d.drain([&](const codec::Picture&) { return ++given < 1; }), 1);
  EXPECT_EQ(given, 1);
}

// The converter's I420 copy keeps the planes, and its 32-bit output written bottom-up (negative
// stride) is the top-down output with the rows reversed.
TEST(PictureConverter, PlaneCopyAndBottomUpRows) {
  const int w = 64, h = 48;
  const auto units = codec::testing::encodeVideo(VideoCodec::Mpeg4, w, h, 1);
  ASSERT_EQ(units.size(), 1u);
  codec::VideoDecoder d;
  ASSERT_TRUE(d.open({VideoCodec::Mpeg4, uint32_t(w), uint32_t(h)}));
  codec::HeldPicture held;
  EXPECT_GE(d.decode(units[0].data(), units[0].size(), 0, true,
                     [&](const codec::Picture& p) {
                       held = codec::HeldPicture(p);
                       return true;
                     }),
            0);
  EXPECT_GE(d.drain([&](const codec::Picture& p) {
    if (!held) held = codec::HeldPicture(p);
    return true;
  }),
            0);
  ASSERT_TRUE(held);
  const codec::Picture& p = held.picture();
  codec::PictureConverter c;
  Bytes i420(size_t(w * h * 3 / 2));
  uint8_t* const planes[3] = {i420.data(), i420.data() + w * h, i420.data() + w * h * 5 / 4};
  const int strides[3] = {w, w / 2, w / 2};
  ASSERT_TRUE(c.convert(p, codec::PixelTarget::I420, planes, strides));
  EXPECT_EQ(Bytes(i420.begin(), i420.begin() + w * h), copyOfLuma(p));

  Bytes down(size_t(w * h * 4)), up(size_t(w * h * 4));
  uint8_t* const top[3] = {down.data(), nullptr, nullptr};
  const int topStride[3] = {w * 4, 0, 0};
  ASSERT_TRUE(c.convert(p, codec::PixelTarget::Bgrx, top, topStride));
  uint8_t* const bottom[3] = {up.data() + size_t(w * 4 * (h - 1)), nullptr, nullptr};
  const int bottomStride[3] = {-w * 4, 0, 0};
  ASSERT_TRUE(c.convert(p, codec::PixelTarget::Bgrx, bottom, bottomStride));
  for (int r = 0; r < h; ++r)
    ASSERT_TRUE(std::equal(down.begin() + r * w * 4, down.begin() + (r + 1) * w * 4, up.begin() + (h - 1 - r) * w * 4))
        << "row " << r;
}

}  // namespace
