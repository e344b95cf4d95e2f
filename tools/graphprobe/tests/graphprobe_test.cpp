// graphprobe with the real source filter against devsim on loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/devsim.h"
#include "testing/temp_dir.h"

using namespace zpt::test;

namespace devsim_test {
namespace {

struct ProbeRun {
  int status;
  std::string output;
  std::map<std::string, std::string> summary;
  std::vector<long> events;
};

ProbeRun graphprobe(const TempDir& dir, const std::string& port, std::vector<std::string> args) {
  setenv("ZPT_REGISTRY_FILE", (dir.path() + "/registry").c_str(), 1);
  // Its diagnostics too: standard error joins standard output.
  args.insert(args.begin(), {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", programPath("graphprobe"), "--port", port});
  ChildProcess p(args);
  ProbeRun r;
  r.status = p.wait(60000);
  r.output = p.output();
  r.summary = keyValues(r.output, "decoded_frames");
  std::size_t at = 0;
  while ((at = r.output.find("event=", at)) != std::string::npos) {
    r.events.push_back(std::strtol(r.output.c_str() + at + 6, nullptr, 10));
    at += 6;
  }
  return r;
}

long countOf(const std::vector<long>& events, long code) {
  long n = 0;
  for (long e : events) n += e == code;
  return n;
}

}  // namespace

// One row per coding and path: the filter's own decoding (--internal-codec) or the graph's decoder.
struct CodingRow {
  const char* video;
  bool internal;
  const char* audio;
  int height;                   // MPEG-1/2 and the others 352 x 240; H.263 its CIF 352 x 288
  int minDecoded;               // of the 30 frames sent
  const char* frameType = "2";  // 3: with 'B' pictures

  std::string name() const {
    return std::string(video) + (frameType[0] == '3' ? "_IPB" : "") + (internal ? "_internal" : "_decoder");
  }
};

void PrintTo(const CodingRow& r, std::ostream* os) { *os << r.name(); }

class GraphProbeCoding : public ::testing::TestWithParam<CodingRow> {};

TEST_P(GraphProbeCoding, DecodesEveryFrameSent) {
  const CodingRow& row = GetParam();
  TempDir dir;
  Devsim sim({"--video", row.video, "--audio", row.audio, "--fps", "15", "--max-frames", "30", "--camera", "Gate",
              "--frame-type", row.frameType});
  ASSERT_FALSE(sim.port().empty());
  std::vector<std::string> args = {"--seconds", "4"};
  if (row.internal) args.push_back("--internal-codec");
  const ProbeRun r = graphprobe(dir, sim.port(), args);
  sim.counts();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.summary.at("width"), "352");
  EXPECT_EQ(r.summary.at("height"), std::to_string(row.height));
  const long decoded = std::strtol(r.summary.at("decoded_frames").c_str(), nullptr, 10);
  EXPECT_GE(decoded, row.minDecoded) << r.output;
  EXPECT_LE(decoded, 30) << r.output;
  // Login: camera name, login success, bitrate, in this order.
  ASSERT_GE(r.events.size(), 3u) << r.output;
  EXPECT_EQ(r.events[0], 0x800C);
  EXPECT_EQ(r.events[1], 0x800E);
  EXPECT_EQ(r.events[2], 0x800D);
  EXPECT_GE(countOf(r.events, 0x800B), 2);          // about one a second
  EXPECT_EQ(countOf(r.events, 10), 0) << r.output;  // no size change
  // Paced at the device's rate, reordered pictures too: the one whole second of pictures is
  // reported as about 15.
  bool fullSecond = false;
  for (std::size_t at = 0; (at = r.output.find("event=32779 p1=", at)) != std::string::npos; at += 15) {
    const long n = std::strtol(r.output.c_str() + at + 15, nullptr, 10);
    fullSecond = fullSecond || (n >= 13 && n <= 17);
  }
  EXPECT_TRUE(fullSecond) << r.output;
  if (std::string(row.audio) != "none") {
    EXPECT_NE(r.summary.at("audio_samples"), "0") << r.output;
  }
}

// devsim sends 30 frames to the streaming session. The field form loses the pair whose first
// field arrives before any key picture at most; the graph's decoder holds the newest MPEG-1/2
// picture back until the next frame comes, so the last one stays inside it, and with 'B'
// pictures every decoder keeps the newest reference.
INSTANTIATE_TEST_SUITE_P(
    Codings, GraphProbeCoding,
    ::testing::Values(CodingRow{"H264", true, "G726", 240, 30}, CodingRow{"H264", false, "A711", 240, 30},
                      CodingRow{"H264F", true, "none", 240, 28}, CodingRow{"MJPG", true, "U711", 240, 30},
                      CodingRow{"MJPG", false, "none", 240, 30}, CodingRow{"DX50", false, "MPCM", 240, 30},
                      CodingRow{"MP4S", true, "IPCM", 240, 30}, CodingRow{"MPG1", true, "G726", 240, 30},
                      CodingRow{"MPG1", false, "A711", 240, 29}, CodingRow{"MPG2", true, "none", 240, 30},
                      CodingRow{"MPG2", false, "MPCM", 240, 29}, CodingRow{"H263", true, "IPCM", 288, 30},
                      CodingRow{"H263", false, "none", 288, 30}, CodingRow{"MPG2", true, "none", 240, 29, "3"},
                      CodingRow{"MPG2", false, "none", 240, 29, "3"}, CodingRow{"MPG1", true, "none", 240, 29, "3"},
                      CodingRow{"DX50", true, "none", 240, 29, "3"}, CodingRow{"MP4S", false, "none", 240, 29, "3"}),
    [](const auto& info) { return info.param.name(); });

}  // namespace devsim_test

namespace devsim_test {

TEST(GraphProbe, FourChannelEventsLayoutSnapshotAndRecording) {
  TempDir dir;
  Devsim sim({"--model", "K79M", "--video", "H264", "--audio", "G726", "--fps", "15", "--motion-every", "1",
              "--input-every", "1.5"});
  ASSERT_FALSE(sim.port().empty());
  const std::string bmp = dir.path() + "/snap.bmp", avi = dir.path() + "/rec.avi";
  const ProbeRun r = graphprobe(dir, sim.port(), {"--seconds", "4", "--snapshot", bmp, "--record", avi});
  sim.counts();
  ASSERT_EQ(r.status, 0) << r.output;
  // One layout event for the one layout, each channel's signal once, motion on all four.
  EXPECT_EQ(countOf(r.events, 0x8012), 1) << r.output;
  EXPECT_EQ(countOf(r.events, 0x8013), 4) << r.output;
  for (int ch = 1; ch <= 4; ++ch)
    EXPECT_NE(r.output.find("event=32771 p1=224 p2=" + std::to_string(ch)), std::string::npos) << r.output;
  EXPECT_GE(countOf(r.events, 0x8004), 4);
  EXPECT_GE(countOf(r.events, 0x8005), 1);
  EXPECT_GE(countOf(r.events, 0x8006), 1);
  // FPS reports match the device rate.
  std::size_t at = 0;
  int fpsSeen = 0;
  while ((at = r.output.find("event=32779 p1=", at)) != std::string::npos) {
    const long n = std::strtol(r.output.c_str() + at + 15, nullptr, 10);
    if (fpsSeen++ > 0) {  // the first window may start mid-second
      EXPECT_GE(n, 13);
      EXPECT_LE(n, 17);
    }
    at += 15;
  }
  EXPECT_GE(fpsSeen, 3);
  // ImageMagick reads the snapshot at the device's size.
  ChildProcess identify({"/usr/bin/identify", "-format", "%w %h", bmp});
  identify.wait(20000);
  EXPECT_EQ(identify.output(), "352 240");
  // ffprobe reads the recording: H.264 video and G.726 sound.
  ChildProcess probe({"/usr/bin/ffprobe", "-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", avi});
  probe.wait(20000);
  EXPECT_NE(probe.output().find("h264"), std::string::npos) << probe.output();
  EXPECT_NE(probe.output().find("adpcm_g726"), std::string::npos) << probe.output();
  EXPECT_EQ(access((dir.path() + "/rec.idx").c_str(), F_OK), 0);
}

TEST(GraphProbe, RefusedLoginIsReportedAsGraphEvents) {
  TempDir dir;
  Devsim sim({"--video", "H264", "--audio", "none", "--password", "other"});
  ASSERT_FALSE(sim.port().empty());
  const ProbeRun r = graphprobe(dir, sim.port(), {"--seconds", "2", "--internal-codec"});
  sim.counts();
  EXPECT_EQ(r.status, 2) << r.output;  // login refused, as the README lists it
  EXPECT_NE(r.output.find("probe=failed"), std::string::npos);
  EXPECT_NE(r.output.find("graphprobe: 127.0.0.1 port " + sim.port() +
                          ": login refused: the device does not take this user and password\n"),
            std::string::npos)
      << r.output;
  // Authentication refused, then stream error stopped; the pin's rate reports may come between.
  std::vector<long> errors;
  for (long e : r.events)
    if (e != 0x800B) errors.push_back(e);
  ASSERT_GE(errors.size(), 2u) << r.output;
  EXPECT_EQ(errors[0], 0x8094);
  EXPECT_EQ(errors[1], 6);
  EXPECT_EQ(countOf(r.events, 0x800E), 0);
}

// The other ways a session ends on the device's side, each with its status and its reason.
struct SessionEndRow {
  const char* name;
  std::vector<std::string> devsim;  // empty: nothing listens on the port
  int status;
  long event;
  const char* reason;
};

void PrintTo(const SessionEndRow& r, std::ostream* os) { *os << r.name; }

class GraphProbeSessionEnd : public ::testing::TestWithParam<SessionEndRow> {};

TEST_P(GraphProbeSessionEnd, HasItsOwnStatusAndSaysWhy) {
  const SessionEndRow& row = GetParam();
  TempDir dir;
  std::string port;
  if (row.devsim.empty()) {
    Devsim gone({"--video", "none", "--audio", "none"});  // a port that was just free, closed again
    port = gone.port();
    gone.counts();
  }
  std::unique_ptr<Devsim> sim;
  if (!row.devsim.empty()) {
    sim = std::make_unique<Devsim>(row.devsim);
    port = sim->port();
  }
  ASSERT_FALSE(port.empty());
  const ProbeRun r = graphprobe(dir, port, {"--seconds", "8", "--internal-codec"});
  if (sim) sim->counts();
  EXPECT_EQ(r.status, row.status) << r.output;
  EXPECT_NE(r.output.find("probe=failed"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("graphprobe: 127.0.0.1 port " + port + ": " + row.reason + "\n"), std::string::npos)
      << r.output;
  // The session's end as its graph events, and the run ends with it.
  std::vector<long> errors;
  for (long e : r.events)
    if (e != 0x800B) errors.push_back(e);
  ASSERT_GE(errors.size(), 2u) << r.output;
  EXPECT_EQ(errors[0], row.event);
  EXPECT_EQ(errors[1], 6);
  EXPECT_EQ(r.summary.at("decoded_frames"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, GraphProbeSessionEnd,
    ::testing::Values(SessionEndRow{"TooManyViewers",
                                    {"--max-viewers", "0"},
                                    6,
                                    0x8093,
                                    "login refused: the device has no free connection (too many viewers)"},
                      SessionEndRow{
                          "NothingListening",
                          {},
                          7,
                          0x8007,
                          "no connection: the device cannot be reached or the connection broke (socket error)"},
                      SessionEndRow{"SilentLogin",
                                    {"--misbehave", "silent-login"},
                                    8,
                                    0x8008,
                                    "the device did not answer in time (server error)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bad command lines say what is wrong and end with 2, before anything is built.
TEST(GraphProbe, BadCommandLinesNameTheOption) {
  TempDir dir;
  const struct {
    std::vector<std::string> args;
    const char* line;
  } rows[] = {
      {{"--bogus"}, "graphprobe: unknown option --bogus\n"},
      {{"--bogus", "1"}, "graphprobe: unknown option --bogus\n"},
      {{"--seconds"}, "graphprobe: missing value for --seconds\n"},
      {{"--channel", "9"}, "graphprobe: bad value for --channel: 9\n"},
  };
  for (const auto& row : rows) {
    const ProbeRun r = graphprobe(dir, "1852", row.args);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_EQ(r.output.rfind(row.line, 0), 0u) << r.output;
    EXPECT_NE(r.output.find("usage: graphprobe"), std::string::npos) << r.output;
  }
}

// Failures that name their cause, each with its own exit status.
TEST(GraphProbe, ARecordingIntoAMissingFolderAndAnUnwritableSnapshotSayWhy) {
  TempDir dir;
  Devsim sim({"--video", "MJPG", "--audio", "none", "--fps", "10"});
  ASSERT_FALSE(sim.port().empty());
  const std::string missing = dir.path() + "/no/such/folder/take.avi";
  ProbeRun r = graphprobe(dir, sim.port(), {"--seconds", "2", "--record", missing});
  EXPECT_EQ(r.status, 4) << r.output;
  EXPECT_NE(
      r.output.find("graphprobe: recording to " + missing + " failed: The system cannot find the path specified. (3)"),
      std::string::npos)
      << r.output;
  const std::string unwritable = dir.path() + "/no/such/folder/last.bmp";
  r = graphprobe(dir, sim.port(), {"--seconds", "2", "--snapshot", unwritable});
  EXPECT_EQ(r.status, 5) << r.output;
  EXPECT_NE(r.output.find("graphprobe: no snapshot: cannot write " + unwritable + ": No such file or directory"),
            std::string::npos)
      << r.output;
  // One MPEG-2 frame through the graph's decoder, which holds it until a next one comes: the
  // renderer shows nothing, and the line says so.
  Devsim one({"--video", "MPG2", "--audio", "none", "--max-frames", "1"});
  ASSERT_FALSE(one.port().empty());
  const std::string shot = dir.path() + "/shot.bmp";
  r = graphprobe(dir, one.port(), {"--seconds", "1.5", "--snapshot", shot});
  EXPECT_EQ(r.status, 5) << r.output;
  EXPECT_NE(r.output.find("graphprobe: no snapshot: the renderer has shown no picture\n"), std::string::npos)
      << r.output;
  EXPECT_NE(access(shot.c_str(), F_OK), 0);
}

}  // namespace devsim_test

namespace devsim_test {

struct ResizeRow {
  const char* video;
  bool internal;
  int width, height;  // after the change
};

void PrintTo(const ResizeRow& r, std::ostream* os) { *os << r.video << (r.internal ? " internal" : " decoder"); }

class GraphProbeResize : public ::testing::TestWithParam<ResizeRow> {};

TEST_P(GraphProbeResize, ASizeChangeGivesTheSizeEventAndARebuildAtTheNewSize) {
  const ResizeRow& row = GetParam();
  TempDir dir;
  Devsim sim({"--video", row.video, "--audio", "none", "--fps", "15", "--resize-after", "15"});
  ASSERT_FALSE(sim.port().empty());
  std::vector<std::string> args = {"--seconds", "4", "--no-audio"};
  if (row.internal) args.push_back("--internal-codec");
  const ProbeRun r = graphprobe(dir, sim.port(), args);
  sim.counts();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(countOf(r.events, 10), 1) << r.output;
  EXPECT_NE(r.output.find("event=10 p1=" + std::to_string(row.height * 65536 + row.width)), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("rebuilt=1"), std::string::npos);
  EXPECT_EQ(countOf(r.events, 0x800E), 2);  // logged in again after the rebuild
  EXPECT_EQ(r.summary.at("width"), std::to_string(row.width));
  EXPECT_EQ(r.summary.at("height"), std::to_string(row.height));
  // Pictures arrive at the new size: the rate reports after the rebuild are not all empty.
  const std::size_t rebuilt = r.output.find("rebuilt=1");
  ASSERT_NE(rebuilt, std::string::npos);
  bool picturesAfter = false;
  for (std::size_t at = rebuilt; (at = r.output.find("event=32779 p1=", at)) != std::string::npos; at += 15)
    picturesAfter = picturesAfter || std::strtol(r.output.c_str() + at + 15, nullptr, 10) > 0;
  EXPECT_TRUE(picturesAfter) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Codings, GraphProbeResize,
                         ::testing::Values(ResizeRow{"H264", true, 176, 120}, ResizeRow{"MPG1", true, 176, 120},
                                           ResizeRow{"MPG2", false, 176, 120}, ResizeRow{"H263", true, 176, 144},
                                           ResizeRow{"H263", false, 176, 144}),
                         [](const auto& info) {
                           return std::string(info.param.video) + (info.param.internal ? "_internal" : "_decoder");
                         });

}  // namespace devsim_test

namespace devsim_test {

// The last picture shown is a real picture of the stream: the snapshot equals one of the last
// frames of the recording made in the same run, decoded by ffmpeg (the decoders may keep the
// newest picture or reference inside).
struct SnapshotRow {
  const char* video;
  bool internal;
  const char* frameType;
};

void PrintTo(const SnapshotRow& r, std::ostream* os) { *os << r.video << " " << r.frameType; }

class GraphProbeSnapshot : public ::testing::TestWithParam<SnapshotRow> {};

TEST_P(GraphProbeSnapshot, TheLastPictureShownIsOneOfTheLastFramesSent) {
  const SnapshotRow& row = GetParam();
  TempDir dir;
  Devsim sim(
      {"--video", row.video, "--audio", "none", "--fps", "15", "--max-frames", "30", "--frame-type", row.frameType});
  ASSERT_FALSE(sim.port().empty());
  const std::string bmp = dir.path() + "/snap.bmp", avi = dir.path() + "/rec.avi";
  std::vector<std::string> args = {"--seconds", "3", "--no-audio", "--snapshot", bmp, "--record", avi};
  if (row.internal) args.push_back("--internal-codec");
  const ProbeRun r = graphprobe(dir, sim.port(), args);
  sim.counts();
  ASSERT_EQ(r.status, 0) << r.output;
  ChildProcess frames({"/usr/bin/ffmpeg", "-v", "error", "-i", avi, "-vf", "select=gte(n\\,27)", "-vsync", "0",
                       dir.path() + "/last%d.png"});
  ASSERT_EQ(frames.wait(20000), 0);
  double best = 0;
  for (int i = 1; i <= 3; ++i) {
    // compare prints its PSNR on standard error.
    ChildProcess compare({"/bin/sh", "-c", "compare -metric PSNR \"$0\" \"$1\" null: 2>&1", bmp,
                          dir.path() + "/last" + std::to_string(i) + ".png"});
    compare.wait(20000);
    const double psnr = std::strtod(compare.output().c_str(), nullptr);
    best = std::max(best, compare.output().rfind("inf", 0) == 0 ? 100.0 : psnr);
  }
  EXPECT_GT(best, 35) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Codings, GraphProbeSnapshot,
                         ::testing::Values(SnapshotRow{"MPG1", true, "2"}, SnapshotRow{"MPG1", false, "2"},
                                           SnapshotRow{"MPG2", true, "3"}, SnapshotRow{"MPG2", false, "3"},
                                           SnapshotRow{"H263", true, "2"}, SnapshotRow{"H263", false, "2"},
                                           SnapshotRow{"DX50", true, "3"}),
                         [](const auto& info) {
                           return std::string(info.param.video) + (info.param.frameType[0] == '3' ? "_IPB" : "") +
                                  (info.param.internal ? "_internal" : "_decoder");
                         });

}  // namespace devsim_test
