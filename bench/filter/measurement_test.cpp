// The graph benchmarks' own reading of what they measure: which devsim picture a delivered
// picture is, and the pairing of deliveries with send times when frames go missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "latency_match.h"
#include "picture_phase.h"

namespace {

// devsim's test picture i (its luma bands and walking block) as YUY2, with coding-like noise.
std::vector<std::uint8_t> devsimPicture(int i, int w, int h, int noise, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> jitter(-noise, noise);
  std::vector<std::uint8_t> yuy2(std::size_t(w) * std::size_t(h) * 2, 128);
  const int bx = (i * 8) % (w - 32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int luma = (x + y + i * 4) & 0xFF;
      if (y >= h / 3 && y < h / 3 + 32 && x >= bx && x < bx + 32) luma = 235;
      luma = std::min(255, std::max(0, luma + jitter(random)));
      yuy2[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 2] = std::uint8_t(luma);
    }
  return yuy2;
}

TEST(PicturePhase, ReadsThePictureNumberModulo64ThroughNoise) {
  const int w = 704, h = 480;
  for (int i : {0, 1, 5, 63, 64, 130, 1001}) {
    const auto pic = devsimPicture(i, w, h, 3, unsigned(i));
    const PicturePhase p = picturePhaseOfYuy2(pic.data(), pic.size(), w, h);
    EXPECT_EQ(p.phase, i % 64) << "picture " << i;
  }
}

TEST(PicturePhase, AnUnrelatedOrShortPictureIsUnreadable) {
  const int w = 352, h = 240;
  std::vector<std::uint8_t> grey(std::size_t(w) * h * 2, 128);
  EXPECT_EQ(picturePhaseOfYuy2(grey.data(), grey.size(), w, h).phase, -1);
  const auto pic = devsimPicture(7, w, h, 0, 1);
  EXPECT_EQ(picturePhaseOfYuy2(pic.data(), pic.size() - 1, w, h).phase, -1);
  EXPECT_EQ(picturePhaseOfYuy2(pic.data(), pic.size(), w, h).phase, 7);
}

// 25 fps for 8 s; every picture delivered 150 ms after its frame, except dropped ones.
TEST(PairDeliveries, DroppedFramesDoNotShiftThePairing) {
  const std::int64_t period = 40'000'000, latency = 150'000'000;
  std::vector<SentFrame> sent;
  std::vector<Delivery> deliveries;
  for (std::uint32_t n = 1; n <= 200; ++n) {
    const std::int64_t t = std::int64_t(n) * period;
    sent.push_back({n, t});
    if (n % 7 == 0 || (n >= 100 && n < 110) || n > 190) continue;  // dropped, and a run of ten
    deliveries.push_back({t + latency, int((n - 1) % 64)});
  }
  deliveries[3].phase = -1;
  const ChannelLatency l = pairDeliveries(deliveries, sent, 0, 300 * period);
  EXPECT_EQ(l.sent, 200);
  EXPECT_EQ(l.delivered, int(deliveries.size()));
  EXPECT_EQ(l.unreadable, 1);
  EXPECT_EQ(l.unpaired, 0);
  EXPECT_EQ(l.reordered, 0);
  ASSERT_EQ(l.ms.size(), deliveries.size() - 1);
  for (double ms : l.ms) EXPECT_DOUBLE_EQ(ms, 150.0);
  // 150 ms at 40 ms a frame: three newer frames were out when each picture arrived.
  EXPECT_DOUBLE_EQ(l.framesBehind / double(l.ms.size()), 3.0);
}

TEST(PairDeliveries, OnlyTheWindowCountsAndAPictureBeforeItsFrameIsUnpaired) {
  constexpr std::int64_t ms = 1'000'000;
  std::vector<SentFrame> sent = {{1, 100 * ms}, {2, 200 * ms}, {3, 300 * ms}};
  std::vector<Delivery> deliveries = {{150 * ms, 0}, {250 * ms, 2}, {350 * ms, 2}, {900 * ms, 1}};
  const ChannelLatency l = pairDeliveries(deliveries, sent, 120 * ms, 400 * ms);
  EXPECT_EQ(l.sent, 2);       // frames 2 and 3
  EXPECT_EQ(l.delivered, 3);  // 150, 250, 350
  EXPECT_EQ(l.unpaired, 1);   // picture 2 (frame 3) shown at 250, long before frame 3 went out at 300
  ASSERT_EQ(l.ms.size(), 2u);
  EXPECT_DOUBLE_EQ(l.ms[0], 50.0);
  EXPECT_DOUBLE_EQ(l.ms[1], 50.0);
}

// Not paced, a picture can go out before devsim has stamped its frame: it is that frame's,
// a little below zero, not the frame of its phase 64 frames (2.56 s) earlier.
TEST(PairDeliveries, APictureJustAheadOfItsFramesStampIsThatFrames) {
  const std::int64_t period = 40'000'000;
  std::vector<SentFrame> sent;
  for (std::uint32_t n = 1; n <= 70; ++n) sent.push_back({n, std::int64_t(n) * period});
  const std::vector<Delivery> deliveries = {{68 * period - 1'000'000, int((68 - 1) % 64)},
                                            {69 * period + 4'000'000, int((69 - 1) % 64)}};
  const ChannelLatency l = pairDeliveries(deliveries, sent, 0, 80 * period);
  EXPECT_EQ(l.unpaired, 0);
  EXPECT_EQ(l.reordered, 0);
  ASSERT_EQ(l.ms.size(), 2u);
  EXPECT_DOUBLE_EQ(l.ms[0], -1.0);
  EXPECT_DOUBLE_EQ(l.ms[1], 4.0);
  EXPECT_DOUBLE_EQ(l.framesBehind, 0.0);
}

TEST(Percentile, NearestRank) {
  std::vector<double> v;
  for (int i = 1; i <= 100; ++i) v.push_back(i);
  EXPECT_EQ(percentile(v, 50), 50);
  EXPECT_EQ(percentile(v, 99), 99);
  EXPECT_EQ(percentile(v, 100), 100);
  EXPECT_EQ(percentile({}, 99), 0);
}

}  // namespace
