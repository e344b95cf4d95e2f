// Recordings made from the device simulator through streamprobe --record --index: the index
// written while recording is read into spans, and the rebuild from the recording gives the
// same file byte for byte; the recorded sound decodes to the simulator's tone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "testing/simulator_take.h"
#include "testing/test_files.h"
#include "viewer/core/event_bar.h"
#include "viewer/core/g711_decoder.h"
#include "viewer/core/g726_decoder.h"
#include "viewer/core/index_parser.h"

namespace viewer {
namespace {

using zpt::test::readAll;
using zpt::test::TempDir;

// Records from devsim into file; the probe's end lines.
std::map<std::string, std::string> recordTake(const std::string& file, const std::vector<std::string>& sim,
                                              const char* seconds = "5") {
  const auto take =
      zpt::test::recordFromSimulator(sim, {"--seconds", seconds, "--record", file, "--record-audio", "--index"});
  EXPECT_EQ(0, take.status) << take.output;
  return take.recorded;
}

class SimulatorRecording : public ::testing::TestWithParam<const char*> {};

TEST_P(SimulatorRecording, RebuiltIndexEqualsTheRecordedOne) {
  TempDir dir;
  auto recorded =
      recordTake(dir.file("rec.tmp"), {"--video", GetParam(), "--audio", "G726", "--fps", "15", "--max-frames", "60",
                                       "--motion-every", "1", "--input-every", "1.5"});
  ASSERT_EQ("60", recorded["recorded_video"]);
  const auto written = readAll(dir.file("rec.idx"));
  ASSERT_GT(written.size(), 33u);

  EventBar bar;
  ASSERT_EQ(1, bar.SetIndexFile(dir.file("rec.tmp")));
  EXPECT_EQ(60u, bar.maximum());
  bool motion = false, input = false;
  for (const EventSpan& s : bar.spans().spans()) {
    motion |= (s.flags & kSpanMotion) != 0;
    input |= (s.flags & kSpanDigitalInput) != 0;
  }
  EXPECT_TRUE(motion);
  EXPECT_TRUE(input);
  EXPECT_EQ(0u, bar.lastRead().tornBytes);

  ASSERT_EQ(0, std::rename(dir.file("rec.idx").c_str(), dir.file("recorded.idx").c_str()));
  CParser parser(dir.path(), "rec.tmp");
  ASSERT_EQ(0, parser.PrepareIndex());
  const RebuildResult r = parser.ParseMotionDetection();
  EXPECT_EQ(RebuildStatus::Rebuilt, r.status);
  EXPECT_EQ(60u, r.frames);
  EXPECT_EQ(written, readAll(dir.file("rec.idx")));
}

INSTANTIATE_TEST_SUITE_P(Codings, SimulatorRecording, ::testing::Values("H264", "MJPG"));

// Our decoder on a recording's audio chunks: the 16-bit samples.
std::vector<std::int16_t> decodeRecorded(const std::string& codec, const std::vector<std::uint8_t>& coded) {
  if (codec == "G726") {
    std::vector<std::int16_t> pcm(4 * coded.size());
    G726Decoder decoder;
    EXPECT_EQ(static_cast<int>(8 * coded.size()), decoder.decode(coded.data(), coded.size(), pcm.data()));
    return pcm;
  }
  std::vector<std::int16_t> pcm(coded.size());
  EXPECT_EQ(static_cast<int>(2 * coded.size()),
            (codec == "A711" ? decodeAlaw : decodeUlaw)(coded.data(), coded.size(), pcm.data()));
  return pcm;
}

// The simulator's 440 Hz tone, recorded as the device sent it and decoded by ours from the
// recording's audio. G.726 arrives with each byte's first code in its top bits and must be stored
// the other way round, or the tone plays as noise.
class SimulatorAudio : public ::testing::TestWithParam<const char*> {};

TEST_P(SimulatorAudio, RecordedChunksDecodeToTheTone) {
  TempDir dir;
  const std::string codec = GetParam();
  auto recorded =
      recordTake(dir.file("a.tmp"), {"--video", "H264", "--audio", codec, "--fps", "15", "--max-frames", "30"}, "3");
  ASSERT_EQ("30", recorded["recorded_video"]);
  const std::string cmd =
      "ffmpeg -nostdin -v error -y -i '" + dir.file("a.tmp") + "' -map 0:a -c copy -f data '" + dir.file("a.raw") + "'";
  ASSERT_EQ(0, std::system(cmd.c_str()));
  const auto coded = readAll(dir.file("a.raw"));
  ASSERT_GT(coded.size(), codec == "G726" ? 2000u : 8000u);
  const std::vector<std::int16_t> pcm = decodeRecorded(codec, coded);
  std::size_t crossings = 0;
  double energy = 0;
  for (std::size_t i = 1; i < pcm.size(); ++i) {
    if ((pcm[i] < 0) != (pcm[i - 1] < 0)) ++crossings;
    energy += double(pcm[i]) * pcm[i];
  }
  EXPECT_NEAR(440.0, crossings / 2.0 / (double(pcm.size()) / 8000.0), 15.0);
  EXPECT_NEAR(8000.0 / std::sqrt(2.0), std::sqrt(energy / double(pcm.size())), 600.0);
}

INSTANTIATE_TEST_SUITE_P(Codings, SimulatorAudio, ::testing::Values("A711", "U711", "G726"));

}  // namespace
}  // namespace viewer
