// What devsim streams is real coded media: received through a StreamSession and handed to
// ffprobe/ffmpeg, it decodes to the announced pictures and sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bytes/little_endian.h"
#include "netsource/netlib/monotonic_clock.h"
#include "netsource/netlib/session_result.h"
#include "netsource/netlib/stream_session.h"
#include "testing/child_process.h"
#include "testing/devsim.h"
#include "testing/wait.h"

using namespace zpt::test;

namespace devsim_test {

namespace {

using namespace netlib::result;

struct Received {
  std::vector<std::uint8_t> video;
  std::vector<std::uint8_t> audio;
  int videoFrames = 0;
  int audioFrames = 0;
  std::string pictureTypes;           // one letter per video frame
  std::vector<bool> sequenceHeaders;  // per video frame: its data starts with 00 00 01 B3
};

// Logs in with video and audio and collects the payloads for a while.
Received receive(std::vector<std::string> args, double seconds) {
  args.insert(args.begin(), {"--fps", "30"});
  Devsim sim(args);
  Received r;
  if (!sim.started()) return r;
  auto s = netlib::StreamSession::create("127.0.0.1", static_cast<std::uint16_t>(sim.portNumber()), 1, nullptr, "root",
                                         "wasp", 3);
  const std::uint64_t end = netlib::monotonicMillis() + static_cast<std::uint64_t>(seconds * 1000);
  while (netlib::monotonicMillis() < end) {
    s->waitSocket(0, 50000);
    const std::uint32_t w = s->step();
    const auto& res = s->results();
    if (kindOf(w) == kVideo) {
      r.video.insert(r.video.end(), res.payload, res.payload + res.payloadLength);
      ++r.videoFrames;
      r.pictureTypes += static_cast<char>(res.pictureType);
      r.sequenceHeaders.push_back(res.payloadLength >= 4 && res.payload[0] == 0 && res.payload[1] == 0 &&
                                  res.payload[2] == 1 && res.payload[3] == 0xB3);
    } else if (kindOf(w) == kAudio) {
      r.audio.insert(r.audio.end(), res.payload, res.payload + res.payloadLength);
      ++r.audioFrames;
    }
    if (errorOf(w) != 0) break;
  }
  s->close();
  sim.process().terminate();
  sim.process().wait(5000);
  return r;
}

// Processor time a process has used so far (user and system), from /proc.
double cpuSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string f;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stoull(f);
    if (i == 15) stime = std::stoull(f);
  }
  return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

std::string writeTemp(const std::vector<std::uint8_t>& bytes) {
  char path[] = "/tmp/zpt-devsim-media-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd >= 0) {
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) path[0] = 0;
    ::close(fd);
  }
  return path;
}

std::string run(const std::vector<std::string>& argv) {
  ChildProcess p(argv);
  p.wait(30000);
  return p.output();
}

struct VideoRow {
  const char* devsim;
  const char* format;
  const char* codecName;
  int height;
  int picturesPerFrame;
  char keyType;  // 'H' for MPEG-1/2 key pictures behind their sequence header
  bool intraOnly;
};

void PrintTo(const VideoRow& r, std::ostream* os) { *os << r.devsim; }

class DevsimVideo : public ::testing::TestWithParam<VideoRow> {};

TEST_P(DevsimVideo, DecodesToTheAnnouncedPictures) {
  const VideoRow& row = GetParam();
  const Received r = receive({"--video", row.devsim, "--audio", "none", "--max-frames", "12"}, 1.5);
  ASSERT_EQ(r.videoFrames, 12 * row.picturesPerFrame);
  const std::string file = writeTemp(r.video);
  const std::string out =
      run({"/usr/bin/ffprobe", "-v", "error", "-f", row.format, "-count_frames", "-select_streams", "v:0",
           "-show_entries", "stream=codec_name,width,height,nb_read_frames", "-of", "default=nw=1", file});
  ::unlink(file.c_str());
  EXPECT_EQ(out, "codec_name=" + std::string(row.codecName) + "\nwidth=352\nheight=" + std::to_string(row.height) +
                     "\nnb_read_frames=" + std::to_string(12 * row.picturesPerFrame) + "\n");
  // One key picture opens the group of 30 pictures (the rate), every other one refers back.
  std::string types(std::size_t(12 * row.picturesPerFrame), row.intraOnly ? row.keyType : 'P');
  types[0] = row.keyType;
  EXPECT_EQ(r.pictureTypes, types);
  for (std::size_t i = 0; i < r.sequenceHeaders.size(); ++i)
    EXPECT_EQ(r.sequenceHeaders[i], row.keyType == 'H' && r.pictureTypes[i] == 'H') << i;
}

INSTANTIATE_TEST_SUITE_P(Codecs, DevsimVideo,
                         ::testing::Values(VideoRow{"H264", "h264", "h264", 240, 1, 'I', false},
                                           VideoRow{"H264F", "h264", "h264", 120, 2, 'I', false},
                                           VideoRow{"MJPG", "mjpeg", "mjpeg", 240, 1, 'I', true},
                                           VideoRow{"DX50", "m4v", "mpeg4", 240, 1, 'I', false},
                                           VideoRow{"MP4S", "m4v", "mpeg4", 240, 1, 'I', false},
                                           VideoRow{"MPG1", "mpegvideo", "mpeg1video", 240, 1, 'H', false},
                                           VideoRow{"MPG2", "mpegvideo", "mpeg2video", 240, 1, 'H', false},
                                           VideoRow{"H263", "h263", "h263", 288, 1, 'I', false}),
                         [](const auto& info) { return std::string(info.param.devsim); });

// --tint: the decoded pictures' chroma is the colour's, the same over the whole picture, for
// for several colours.
TEST(DevsimVideo, TintColoursTheChroma) {
  struct Row {
    const char* tint;
    int cb, cr;  // BT.601 of the colour
  };
  for (const Row row : {Row{"FF0000", 85, 255}, Row{"00FF00", 44, 21}, Row{"0000FF", 255, 107}}) {
    const Received r = receive({"--video", "H264", "--audio", "none", "--max-frames", "3", "--tint", row.tint}, 1.0);
    ASSERT_EQ(r.videoFrames, 3) << row.tint;
    const std::string file = writeTemp(r.video);
    const std::string yuv = file + ".yuv";
    run({"/usr/bin/ffmpeg", "-v", "error", "-y", "-f", "h264", "-i", file, "-frames:v", "1", "-f", "rawvideo",
         "-pix_fmt", "yuv420p", yuv});
    std::ifstream in(yuv, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(file.c_str());
    ::unlink(yuv.c_str());
    const std::size_t luma = 352 * 240, chroma = luma / 4;
    ASSERT_EQ(bytes.size(), luma + 2 * chroma) << row.tint;
    int worst = 0;
    for (std::size_t i = 0; i < chroma; ++i) {
      worst = std::max(worst, std::abs(static_cast<std::uint8_t>(bytes[luma + i]) - row.cb));
      worst = std::max(worst, std::abs(static_cast<std::uint8_t>(bytes[luma + chroma + i]) - row.cr));
    }
    EXPECT_LE(worst, 6) << row.tint;  // coding noise only
  }
}

// The device's frame-type setting: 1 key pictures only, 3 'B' pictures between the references
// (sent in coding order). What arrives still decodes to every picture.
TEST(DevsimVideo, FrameTypesGiveTheirPictureTypes) {
  struct Row {
    const char* video;
    const char* frameType;
    const char* format;
    const char* types;
  };
  const Row rows[] = {{"MPG2", "3", "mpegvideo", "HPBBPBBPBBPB"},
                      {"MPG1", "3", "mpegvideo", "HPBBPBBPBBPB"},
                      {"DX50", "3", "m4v", "IPBBPBBPBBPB"},
                      {"H264", "1", "h264", "IIIIIIIIIIII"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.video) + " frame type " + row.frameType);
    const Received r =
        receive({"--video", row.video, "--frame-type", row.frameType, "--audio", "none", "--max-frames", "12"}, 1.5);
    EXPECT_EQ(r.pictureTypes, row.types);
    const std::string file = writeTemp(r.video);
    const std::string out =
        run({"/usr/bin/ffprobe", "-v", "error", "-f", row.format, "-count_frames", "-select_streams", "v:0",
             "-show_entries", "stream=nb_read_frames", "-of", "default=nw=1", file});
    ::unlink(file.c_str());
    EXPECT_EQ(out, "nb_read_frames=12\n");
  }
}

TEST(DevsimVideoOptions, RefusesWhatTheCodingCannotSend) {
  struct Row {
    std::vector<std::string> args;
    const char* message;
  };
  const Row rows[] = {
      {{"--video", "H263", "--width", "352", "--height", "240"}, "not 352x240\n"},
      {{"--video", "H263", "--width", "176", "--height", "144", "--resize-after", "10"},
       "not 88x72 (the size after --resize-after)"},
      {{"--video", "H263", "--frame-type", "3"}, "--frame-type 3 needs MPG1, MPG2, DX50 or MP4S, not H263"},
      {{"--video", "H264", "--frame-type", "3"}, "not H264"},
  };
  for (const Row& row : rows) {
    // The message goes to standard error: the shell joins it to the output that is read.
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", programPath("devsim"), "--port", "0"};
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    ChildProcess p(argv);
    EXPECT_EQ(p.wait(10000), 2);
    EXPECT_NE(p.output().find(row.message), std::string::npos) << p.output();
  }
}

// Voice frames: a 4-byte header whose second word is the data length in 16-bit words.
std::vector<std::uint8_t> stripVoiceHeaders(const std::vector<std::uint8_t>& in, int& frames) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  frames = 0;
  while (i + 4 <= in.size()) {
    const std::size_t words = in[i + 2] | in[i + 3] << 8;
    if (i + 4 + words * 2 > in.size()) break;
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(i + 4),
               in.begin() + static_cast<std::ptrdiff_t>(i + 4 + words * 2));
    i += 4 + words * 2;
    ++frames;
  }
  return out;
}

TEST(DevsimAudio, VoiceFramesDecodeToTheTone) {
  // G.726 goes out with the first code of each byte in its top bits: ffmpeg's "g726" packing.
  struct Row {
    const char* codec;
    std::vector<std::string> input;
  };
  const Row rows[] = {{"A711", {"-f", "alaw"}}, {"U711", {"-f", "mulaw"}}, {"G726", {"-f", "g726", "-code_size", "2"}}};
  for (const Row& row : rows) {
    const Received r = receive({"--video", "MJPG", "--audio", row.codec, "--max-frames", "15"}, 1.2);
    ASSERT_GT(r.audioFrames, 3) << row.codec;
    int frames = 0;
    const std::vector<std::uint8_t> raw = stripVoiceHeaders(r.audio, frames);
    EXPECT_EQ(frames, 2 * r.audioFrames) << row.codec;  // two frames per message
    const std::string in = writeTemp(raw);
    const std::string pcmFile = writeTemp({});
    std::vector<std::string> argv = {"/usr/bin/ffmpeg", "-v", "error", "-y", "-ar", "8000", "-ac", "1"};
    argv.insert(argv.end(), row.input.begin(), row.input.end());
    argv.insert(argv.end(), {"-i", in, "-f", "s16le", pcmFile});
    const std::string out = run(argv);
    std::ifstream f(pcmFile, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ::unlink(in.c_str());
    ::unlink(pcmFile.c_str());
    const std::size_t n = bytes.size() / 2;
    ASSERT_GT(n, 1000u) << row.codec << ": " << out;
    std::size_t crossings = 0;
    double energy = 0;
    std::int16_t prev = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const auto s =
          static_cast<std::int16_t>(bytes::load16(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 2 * i));
      if (i > 0 && (s < 0) != (prev < 0)) ++crossings;
      energy += double(s) * s;
      prev = s;
    }
    // A 440 Hz tone at amplitude 8000: RMS near 5657; codes read in the wrong order give noise.
    EXPECT_NEAR(crossings / 2.0 / (double(n) / 8000.0), 440.0, 15.0) << row.codec;
    EXPECT_NEAR(std::sqrt(energy / double(n)), 8000.0 / std::sqrt(2.0), 1000.0) << row.codec;
  }
}

}  // namespace
}  // namespace devsim_test

namespace devsim_test {
namespace {

TEST(DevsimMisbehaviour, StallTripsTheSilenceWatchdog) {
  Devsim sim({"--misbehave", "stall", "--misbehave-after", "3", "--audio", "none"});
  ASSERT_TRUE(sim.started());
  auto s = netlib::StreamSession::create("127.0.0.1", static_cast<std::uint16_t>(sim.portNumber()), 1, nullptr, "root",
                                         "wasp", 1);
  s->setSilenceLimitMs(1500);
  int frames = 0;
  std::uint32_t error = 0;
  const std::uint64_t end = netlib::monotonicMillis() + 8000;
  while (netlib::monotonicMillis() < end && error == 0) {
    s->waitSocket(0, 50000);
    const std::uint32_t w = s->step();
    if (kindOf(w) == kVideo) ++frames;
    error = errorOf(w);
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(error, kSocketFailure);
  sim.process().terminate();
  sim.process().wait(5000);
}

}  // namespace
}  // namespace devsim_test

namespace devsim_test {
namespace {

// After --max-frames the device only answers keep-alives: it waits for its client instead of
// polling without a wait (which spun a whole core for as long as the client stayed).
TEST(DevsimMaxFrames, WaitsForItsClientOnceTheFramesAreSent) {
  Devsim sim({"--video", "MJPG", "--audio", "none", "--fps", "30", "--max-frames", "3"});
  ASSERT_TRUE(sim.started());
  auto s = netlib::StreamSession::create("127.0.0.1", static_cast<std::uint16_t>(sim.portNumber()), 1, nullptr, "root",
                                         "wasp", 1);
  int frames = 0;
  const auto pump = [&](std::uint64_t ms) {
    const std::uint64_t end = netlib::monotonicMillis() + ms;
    while (netlib::monotonicMillis() < end) {
      s->waitSocket(0, 50000);
      const std::uint32_t w = s->step();
      if (kindOf(w) == kVideo) ++frames;
      if (errorOf(w) != 0) return false;
    }
    return true;
  };
  ASSERT_TRUE(waitUntil([&] { return !pump(50) || frames >= 3; }, 10000, 0));
  ASSERT_EQ(frames, 3);
  const double before = cpuSecondsOf(sim.process().pid());
  ASSERT_TRUE(pump(1000));  // the session stays, idle
  const double used = cpuSecondsOf(sim.process().pid()) - before;
  EXPECT_LT(used, 0.3) << "devsim used " << used << " s of processor time in one idle second";
  EXPECT_EQ(frames, 3);
  s->close();
}

}  // namespace
}  // namespace devsim_test
