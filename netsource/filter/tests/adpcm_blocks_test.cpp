// ADPCM block decoders against ffmpeg's decoders of the same blocks (bit for bit).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codec/adpcm_blocks.h"
#include "ffmpeg_adpcm.h"

using namespace codec;

namespace {

std::vector<std::uint8_t> randomBlocks(int count, int channels, bool ms, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> b(std::size_t(count) * kAdpcmBlock);
  for (auto& x : b) x = std::uint8_t(rng());
  for (int i = 0; i < count; ++i) {
    std::uint8_t* blk = b.data() + std::size_t(i) * kAdpcmBlock;
    for (int c = 0; c < channels; ++c) {
      if (ms) blk[c] = std::uint8_t(rng() % 7);
      else blk[4 * c + 2] = std::uint8_t(rng() % 89), blk[4 * c + 3] = 0;
    }
  }
  return b;
}

}  // namespace

TEST(AdpcmBlocks, DecodersEqualFfmpegBitForBit) {
  for (bool ms : {false, true}) {
    for (int channels : {1, 2}) {
      SCOPED_TRACE(std::string(ms ? "ms" : "ima") + std::to_string(channels));
      const auto blocks = randomBlocks(4, channels, ms, unsigned(channels * 7 + ms));
      const int spb = ms ? msSamplesPerBlock(channels) : imaSamplesPerBlock(channels);
      std::vector<std::int16_t> ours(std::size_t(spb * channels * 4));
      std::size_t n = 0;
      for (int i = 0; i < 4; ++i) {
        const std::uint8_t* blk = blocks.data() + std::size_t(i) * kAdpcmBlock;
        n += ms ? decodeMsBlock(blk, channels, ours.data() + n, ours.size() - n)
                : decodeImaBlock(blk, channels, ours.data() + n, ours.size() - n);
      }
      ASSERT_EQ(n, ours.size());
      const auto theirs = testing_support::ffmpegDecodeAdpcm(blocks, ms, channels, spb);
      ASSERT_EQ(theirs.size(), ours.size());
      EXPECT_EQ(theirs, ours);
    }
  }
}

TEST(AdpcmBlocks, SamplesPerBlockAndRoomChecks) {
  EXPECT_EQ(imaSamplesPerBlock(1), 505);
  EXPECT_EQ(imaSamplesPerBlock(2), 249);
  EXPECT_EQ(msSamplesPerBlock(2), 244);
  EXPECT_EQ(msSamplesPerBlock(0), 0);  // never divides by a zero channel count
  EXPECT_EQ(imaSamplesPerBlock(0), 0);
  std::vector<std::uint8_t> blk(kAdpcmBlock, 0);
  std::vector<std::int16_t> out(100);
  EXPECT_EQ(decodeMsBlock(blk.data(), 2, out.data(), out.size()), 0u);  // does not fit: nothing written
  EXPECT_EQ(decodeImaBlock(blk.data(), 0, out.data(), out.size()), 0u);
}
