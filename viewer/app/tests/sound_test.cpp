// The sound of a take as the viewer plays it, heard from a private PulseAudio null sink's
// monitor, against ffmpeg's decode of the same chunks: the own player's G.711 and G.726, and the
// graph's, whose G.726 is read low pair first as the recorder stores it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "driver_support.h"
#include "testing/commands.h"
#include "testing/pulse_daemon.h"
#include "testing/wait.h"

namespace viewer::e2e {
namespace {

// The loud part of a signal: from the first to the last sample above the threshold.
std::vector<std::int16_t> loudPart(const std::vector<std::int16_t>& s, int threshold = 500) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::abs(s[a]) < threshold) ++a;
  while (b > a && std::abs(s[b - 1]) < threshold) --b;
  return {s.begin() + std::ptrdiff_t(a), s.begin() + std::ptrdiff_t(b)};
}

// The best normalised correlation of b against a within a lag of +-maxLag samples.
double bestCorrelation(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b, int maxLag) {
  double best = -1;
  for (int lag = -maxLag; lag <= maxLag; ++lag) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::ptrdiff_t j = std::ptrdiff_t(i) + lag;
      if (j < 0 || std::size_t(j) >= b.size()) continue;
      ab += double(a[i]) * b[std::size_t(j)];
      aa += double(a[i]) * a[i];
      bb += double(b[std::size_t(j)]) * b[std::size_t(j)];
    }
    if (aa > 0 && bb > 0) best = std::max(best, ab / std::sqrt(aa * bb));
  }
  return best;
}

std::uintmax_t fileSize(const std::string& path) {
  std::error_code e;
  const auto n = std::filesystem::file_size(path, e);
  return e ? 0 : n;
}

struct Sound {
  const char* take;
  const char* decoder;  // ffmpeg's name for it
};

class TakeSound : public ::testing::TestWithParam<Sound> {};

TEST_P(TakeSound, SoundsAsFfmpegDecodesIt) {
  zpt::test::PulseDaemon pulse;
  if (!pulse.ok()) GTEST_SKIP() << pulse.why();
  const Sound& p = GetParam();
  Storage s;
  const std::string path = s.add(p.take, "192.168.1.10", 1, "20240305_100000", "20240305_100004");
  const std::string file = s.native(path);
  const std::string heard = pulse.file("heard.raw"), want = pulse.file("want.raw");
  const std::string decoder = std::string(p.decoder) == "g726le" ? "-c:a g726le " : "";
  ASSERT_EQ(zpt::test::run("ffmpeg -nostdin -v error -y " + decoder + "-i '" + file +
                           "' -map 0:a -f s16le -ar 8000 -ac 1 '" + want + "'"),
            0);
  {
    // Silence keeps the sink running, so its monitor hands on a player's stream from its
    // first sample (a sink woken by a new stream loses the start to the monitor).
    zpt::test::Background hush("pacat --raw --format=s16le --rate=8000 --channels=1 -d zptnull /dev/zero");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    zpt::test::Background rec("parec -d zptnull.monitor --raw --format=s16le --rate=8000 --channels=1 '" + heard + "'");
    // Played once the recorder listens (its stream is on the daemon), however long it takes.
    ASSERT_TRUE(zpt::test::waitUntil(
        [] { return !zpt::test::commandOutput("pactl list short source-outputs").empty(); }, 20000, 50))
        << "parec never listened";
    const ViewerRun r = viewer(s, {"--open", "0:" + path, "--play-to-end", std::to_string(ffprobeDuration(file) + 20)});
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.line("open ")["audio"], "1");
    // The monitor hands on what the sink played a little later: kept on until half a
    // second more of sound has come than when the player ended, so its tail is in.
    const auto end = fileSize(heard);
    ASSERT_TRUE(zpt::test::waitUntil([&] { return fileSize(heard) >= end + 8000; }, 20000, 50))
        << "the recorder stopped";
  }
  const auto got = loudPart(zpt::test::readSamples(heard));
  const auto ref = loudPart(zpt::test::readSamples(want));
  ASSERT_GT(ref.size(), 8000u * 3);
  ASSERT_FALSE(got.empty()) << "nothing was heard";
  EXPECT_NEAR(double(got.size()), double(ref.size()), double(ref.size()) * 0.03) << p.take;
  // Compared over the first second heard, a little way in.
  const std::vector<std::int16_t> a(got.begin() + 800,
                                    got.begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t(got.size()), 8800));
  const std::vector<std::int16_t> b(ref.begin() + 800,
                                    ref.begin() + std::min<std::ptrdiff_t>(std::ptrdiff_t(ref.size()), 8800));
  EXPECT_GT(bestCorrelation(a, b, 200), 0.9) << p.take;
}

INSTANTIATE_TEST_SUITE_P(Takes, TakeSound,
                         ::testing::Values(Sound{"h264_g726", "g726le"}, Sound{"h264f_a711", "pcm_alaw"},
                                           Sound{"mjpg_u711", "pcm_mulaw"}, Sound{"h263_g726", "g726le"},
                                           Sound{"mpg2_a711", "pcm_alaw"}),
                         [](const ::testing::TestParamInfo<Sound>& i) { return std::string(i.param.take); });

}  // namespace
}  // namespace viewer::e2e
