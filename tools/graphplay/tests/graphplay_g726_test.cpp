// A G.726 take from the device simulator, recorded through streamprobe, played through the graph
// (splitter, audio decompressor, audio renderer into a file) against ffmpeg's "g726le" decode of
// the same file: the sound decoder reads tag 0x45 codes low pair first at the file's code size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "testing/media_fixture.h"
#include "testing/samples.h"
#include "testing/simulator_take.h"

namespace {

using zpt::test::MediaFolder;
using zpt::test::readSamples;

// Pearson correlation over the common length.
double correlation(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sa += a[i], sb += b[i], saa += double(a[i]) * a[i], sbb += double(b[i]) * b[i], sab += double(a[i]) * b[i];
  }
  const double cov = sab - sa * sb / double(n), va = saa - sa * sa / double(n), vb = sbb - sb * sb / double(n);
  return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

TEST(GraphplayG726, ARecordedTakePlaysAsFfmpegsG726leDecodesIt) {
  MediaFolder dir;
  const std::string take = dir.path("take.avi");
  const auto recorded =
      zpt::test::recordFromSimulator({"--video", "MJPG", "--audio", "G726", "--fps", "15", "--max-frames", "30"},
                                     {"--seconds", "3.5", "--record", take, "--record-audio"});
  ASSERT_EQ(recorded.status, 0) << recorded.output;

  int status = -1;
  const std::string pcm = dir.path("graph.raw");
  const std::string out =
      MediaFolder::run(std::string(GRAPHPLAY) + " --null --pcm '" + pcm + "' '" + take + "'", &status);
  ASSERT_EQ(status, 0) << out;
  const std::string reference = dir.path("ffmpeg.raw");
  ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -c:a g726le -i '" + take +
                         "' -map 0:a -f s16le -c:a pcm_s16le '" + reference + "'")
                            .c_str()),
            0);
  const auto ours = readSamples(pcm), theirs = readSamples(reference);
  ASSERT_GT(theirs.size(), 8000u);  // at least a second of the tone
  EXPECT_NEAR(double(ours.size()), double(theirs.size()), 0.02 * double(theirs.size()));
  EXPECT_GT(correlation(ours, theirs), 0.9);
}

}  // namespace
