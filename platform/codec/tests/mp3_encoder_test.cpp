// The talk-back MP3 encoder, read back by ffprobe and decoded by ffmpeg.
#include <gtest/gtest.h>

#include <cmath>

#include "codec/mp3_encoder.h"
#include "testing/commands.h"
#include "testing/samples.h"
#include "testing/temp_dir.h"
#include "testing/test_files.h"

namespace {

using namespace zpt::test;

TEST(Mp3Encoder, TalkBackSettings) {
  codec::Mp3Encoder e;
  ASSERT_TRUE(e.open({1, 11025}));
  EXPECT_EQ(e.bitrateKbps(), 8);
  ASSERT_TRUE(e.open({1, 16000}));
  EXPECT_EQ(e.bitrateKbps(), 32);
  ASSERT_TRUE(e.open({2, 11025}));
  EXPECT_EQ(e.bitrateKbps(), 16);
  EXPECT_FALSE(e.open({3, 11025}));
  EXPECT_FALSE(e.isOpen());
  std::vector<std::uint8_t> out;
  const std::int16_t one = 0;
  EXPECT_LT(e.encode(&one, 1, out), 0);  // closed
}

TEST(Mp3Encoder, ToneReadBackByFfmpeg) {
  if (!haveTool("ffprobe") || !haveTool("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  TempDir dir("mp3");
  codec::Mp3Encoder e;
  ASSERT_TRUE(e.open({1, 11025}));
  const std::vector<std::int16_t> tone = sine(11025, 700, 3.0, 12000);
  std::vector<std::uint8_t> mp3;
  // In blocks of the capture's size, as the sender gives them.
  for (std::size_t at = 0; at < tone.size(); at += 1152) {
    const int n = static_cast<int>(std::min<std::size_t>(1152, tone.size() - at));
    ASSERT_GE(e.encode(tone.data() + at, n, mp3), 0);
  }
  ASSERT_GE(e.flush(mp3), 0);
  // 8 kbit/s: about 1000 bytes a second.
  EXPECT_NEAR(static_cast<double>(mp3.size()), 3000.0, 450.0);
  writeAll(dir.file("t.mp3"), mp3);
  const std::string probe = commandOutput(
      "ffprobe -v error -show_entries stream=codec_name,sample_rate,channels "
      "-of default=nw=1 " +
      dir.file("t.mp3"));
  EXPECT_NE(probe.find("codec_name=mp3"), std::string::npos) << probe;
  EXPECT_NE(probe.find("sample_rate=11025"), std::string::npos) << probe;
  EXPECT_NE(probe.find("channels=1"), std::string::npos) << probe;
  ASSERT_EQ(run("ffmpeg -v error -y -i " + dir.file("t.mp3") + " -f s16le -ac 1 -ar 11025 " + dir.file("t.raw")), 0);
  const std::vector<std::int16_t> back = readSamples(dir.file("t.raw"));
  EXPECT_NEAR(zeroCrossingsPerSecond(back, 11025) / 2, 700.0, 7.0);
  const Level level = levelOf(back);
  EXPECT_NEAR(static_cast<double>(level.loudSamples) / 11025, 3.0, 0.15);
}

}  // namespace
