// graphplay against the real tools: ffprobe counts the frames, ImageMagick reads the snapshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testing/media_fixture.h"

using namespace zpt::test;

namespace {

struct Case {
  const char* name;
  const char* video;
  const char* audio;
};

const Case kCases[] = {
    {"h264_pcm", "-c:v libx264 -pix_fmt yuv420p", "pcm_s16le"},
    {"h264_alaw", "-c:v libx264 -pix_fmt yuv420p -bf 0", "pcm_alaw"},
    {"mjpeg_pcm", "-c:v mjpeg -q:v 4", "pcm_s16le"},
    {"mjpeg_alaw", "-c:v mjpeg -q:v 4", "pcm_alaw"},
    {"mpeg4_dx50_alaw", "-c:v mpeg4 -q:v 4 -vtag DX50", "pcm_alaw"},
    {"mpeg4_mp4s_pcm", "-c:v mpeg4 -q:v 4 -vtag MP4S", "pcm_s16le"},
    {"mpeg4_fmp4_none", "-c:v mpeg4 -q:v 4", ""},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

int probeFrames(const std::string& file) {
  return std::atoi(MediaFolder::run("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                    "stream=nb_read_frames -of csv=p=0 '" +
                                    file + "'")
                       .c_str());
}

class GraphplayCounts : public ::testing::TestWithParam<Case> {};

TEST_P(GraphplayCounts, EveryFrameFfprobeCounts) {
  MediaFolder dir;
  const Case& c = GetParam();
  std::string file = dir.make(std::string(c.name) + ".avi", c.video, c.audio, 2, "352x288");
  int expected = probeFrames(file);
  ASSERT_GT(expected, 0);
  int status = -1;
  std::string out = MediaFolder::run(std::string(GRAPHPLAY) + " --null '" + file + "'", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "frames=" + std::to_string(expected) + " width=352 height=288\n");
}

INSTANTIATE_TEST_SUITE_P(Codings, GraphplayCounts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class GraphplaySnapshot : public ::testing::TestWithParam<Case> {};

TEST_P(GraphplaySnapshot, MatchesFfmpegsDecodeOfTheLastFrame) {
  MediaFolder dir;
  const Case& c = GetParam();
  std::string file = dir.make("snap.avi", c.video, c.audio, 1);
  int frames = probeFrames(file);
  std::string bmp = dir.path("shot.bmp"), ref = dir.path("ref.png");
  int status = -1;
  MediaFolder::run(std::string(GRAPHPLAY) + " --rate 8 --snapshot '" + bmp + "' '" + file + "'", &status);
  ASSERT_EQ(status, 0);
  std::string seen = MediaFolder::run("identify -format '%m %w %h' '" + bmp + "'");
  EXPECT_TRUE(seen == "BMP 320 240" || seen == "BMP3 320 240") << seen;
  std::string cmd = "ffmpeg -nostdin -v error -y -i '" + file + "' -vf 'select=eq(n\\," + std::to_string(frames - 1) +
                    ")' -frames:v 1 '" + ref + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string psnr = MediaFolder::run("compare -metric PSNR '" + bmp + "' '" + ref + "' null: 2>&1");
  double db = psnr.rfind("inf", 0) == 0 ? 1e9 : std::atof(psnr.c_str());
  EXPECT_GT(db, 35.0) << psnr;
}

INSTANTIATE_TEST_SUITE_P(Codings, GraphplaySnapshot, ::testing::Values(kCases[1], kCases[2], kCases[4]),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Graphplay, StopsEarlyAndReportsBadInput) {
  MediaFolder dir;
  std::string file = dir.make("long.avi", "-c:v mpeg4 -q:v 5", "", 20);
  int status = -1;
  std::string out = MediaFolder::run(std::string(GRAPHPLAY) + " --seconds 0.5 '" + file + "'", &status);
  EXPECT_EQ(status, 0);
  int frames = std::atoi(out.c_str() + out.find('=') + 1);
  EXPECT_GT(frames, 0);
  EXPECT_LT(frames, 500);  // real-time playback stopped well before the end

  struct Bad {
    std::string args;
    int status;
  } bad[] = {
      {"", 2},
      {"--rate 0 '" + file + "'", 2},
      {"--seconds x '" + file + "'", 2},
      {"--null --snapshot a.bmp '" + file + "'", 2},
      {"--bogus '" + file + "'", 2},
      {"'" + dir.path("missing.avi") + "'", 1},
  };
  for (const auto& b : bad) {
    MediaFolder::run(std::string(GRAPHPLAY) + " " + b.args + " 2>/dev/null", &status);
    EXPECT_EQ(status, b.status) << b.args;
  }
  // The reasons in words, with the code beside them.
  const std::string missing = dir.path("missing.avi");
  out = MediaFolder::run(std::string(GRAPHPLAY) + " --null '" + missing + "' 2>&1", &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(
      out.find("graphplay: opening " + missing + " failed: The system cannot find the file specified. (0x80070002)"),
      std::string::npos)
      << out;
  std::string text = dir.path("text.avi");
  EXPECT_EQ(std::system(("echo 'not a movie' > '" + text + "'").c_str()), 0);
  out = MediaFolder::run(std::string(GRAPHPLAY) + " --null '" + text + "' 2>&1", &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("graphplay: " + text + " is not an AVI file the splitter can read"), std::string::npos) << out;
}

}  // namespace
