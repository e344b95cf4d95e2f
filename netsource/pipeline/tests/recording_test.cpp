// Recordings made from the device simulator through streamprobe --record, read back by
// ffprobe and ffmpeg: every frame counted, codings and sizes right, frames stored unchanged,
// clean decodes, the G.726 tone, index counts and motion records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "bytes/little_endian.h"
#include "testing/commands.h"
#include "testing/simulator_take.h"
#include "testing/test_files.h"

namespace pipeline {
namespace {

using namespace zpt::test;

// Output and errors of a tool's command line.
std::string toolOutput(const std::string& command) { return commandOutput(command + " 2>&1"); }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty()) out.push_back(l);
  }
  return out;
}

// ffprobe's view of one stream: codec_name, width, height, channels, nb_read_frames, ...
std::map<std::string, std::string> probeStream(const std::string& file, const char* type) {
  const std::string out = toolOutput("ffprobe -v error -count_frames -select_streams " + std::string(type) +
                                     " -show_entries stream=codec_name,width,height,channels,sample_rate,"
                                     "nb_read_frames -of default=noprint_wrappers=1 '" +
                                     file + "'");
  std::map<std::string, std::string> kv;
  for (const std::string& l : lines(out)) {
    const auto eq = l.find('=');
    if (eq != std::string::npos) kv[l.substr(0, eq)] = l.substr(eq + 1);
  }
  return kv;
}

struct Case {
  const char* video;
  const char* audio;
  int channels;
  const char* ffVideo;
  const char* ffAudio;
  const char* height = "240";  // H.263 at its CIF size
};

class RecordingCodecs : public ::testing::TestWithParam<Case> {};

TEST_P(RecordingCodecs, FfprobeCountsEveryFrameAndFfmpegDecodesCleanly) {
  const Case c = GetParam();
  TempDir dir;
  const std::string file = dir.file("rec.tmp");
  const std::string md5 = dir.file("sent.md5");
  const SimulatorTake r =
      recordFromSimulator({"--video", c.video, "--audio", c.audio, "--audio-channels", std::to_string(c.channels),
                           "--fps", "20", "--max-frames", "30"},
                          {"--seconds", "3.5", "--record", file, "--record-audio", "--index", "--video-md5", md5});
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_FALSE(r.sent.empty());
  EXPECT_EQ(r.sent.at("video_frames"), "30");
  EXPECT_EQ(r.recorded.at("recorded_video"), "30") << r.output;

  auto v = probeStream(file, "v");
  EXPECT_EQ(v["codec_name"], c.ffVideo);
  EXPECT_EQ(v["width"], "352");
  EXPECT_EQ(v["height"], c.height);
  EXPECT_EQ(v["nb_read_frames"], "30");
  auto a = probeStream(file, "a");
  EXPECT_EQ(a["codec_name"], c.ffAudio);
  EXPECT_EQ(a["channels"], std::to_string(c.channels));
  EXPECT_EQ(a["sample_rate"], "8000");
  EXPECT_EQ(a["nb_read_frames"], r.recorded.at("recorded_audio"));
  EXPECT_NE(r.recorded.at("recorded_audio"), "0");

  EXPECT_EQ(toolOutput("ffmpeg -nostdin -v error -i '" + file + "' -f null -"), "");

  // Frames stored unchanged: the recording's packets hash like the frames that arrived.
  std::vector<std::string> stored;
  for (const std::string& l :
       lines(toolOutput("ffmpeg -nostdin -v error -i '" + file + "' -map 0:v -c copy -f framemd5 -"))) {
    if (l[0] == '#') continue;
    // stream, dts, pts, duration, size, hash, then side data (MPEG-2: "S=1, size, hash").
    std::size_t at = 0;
    for (int field = 0; field < 5 && at != std::string::npos; ++field) at = l.find(',', at + 1);
    if (at == std::string::npos) continue;
    const std::size_t start = l.find_first_not_of(' ', at + 1), end = l.find(',', at + 1);
    stored.push_back(l.substr(start, end == std::string::npos ? std::string::npos : end - start));
  }
  const auto d = readAll(md5);
  EXPECT_EQ(stored, lines(std::string(d.begin(), d.end())));

  // The index counts the frames of the recording.
  const auto idx = readAll(dir.file("rec.idx"));
  ASSERT_GE(idx.size(), 33u);
  EXPECT_EQ(idx[0], 2);
  EXPECT_EQ(u32At(idx, 1), 30u);
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, RecordingCodecs,
    ::testing::Values(Case{"H264", "A711", 1, "h264", "pcm_alaw"}, Case{"H264", "G726", 1, "h264", "adpcm_g726"},
                      Case{"MJPG", "U711", 1, "mjpeg", "pcm_mulaw"}, Case{"MJPG", "MPCM", 2, "mjpeg", "adpcm_ms"},
                      Case{"DX50", "G726", 1, "mpeg4", "adpcm_g726"}, Case{"MP4S", "MPCM", 1, "mpeg4", "adpcm_ms"},
                      Case{"DX50", "IPCM", 1, "mpeg4", "adpcm_ima_wav"},
                      Case{"MPG1", "A711", 1, "mpeg1video", "pcm_alaw"},
                      Case{"MPG2", "G726", 1, "mpeg2video", "adpcm_g726"},
                      Case{"H263", "U711", 1, "h263", "pcm_mulaw", "288"}),
    [](const ::testing::TestParamInfo<Case>& info) {
      return std::string(info.param.video) + info.param.audio + std::to_string(info.param.channels);
    });

TEST(Recording, G726DecodesToTheSimulatorsTone) {
  TempDir dir;
  const std::string file = dir.file("tone.avi");
  const SimulatorTake r =
      recordFromSimulator({"--video", "H264", "--audio", "G726", "--fps", "15", "--max-frames", "30"},
                          {"--seconds", "3.5", "--record", file, "--record-audio"});
  ASSERT_EQ(r.status, 0) << r.output;
  // The file holds the first code of each byte in its low bits: ffmpeg's "g726le" decoder, forced,
  // since the format tag 0x45 alone selects its high-bits-first "g726".
  const std::string pcm = dir.file("tone.raw");
  EXPECT_EQ(toolOutput("ffmpeg -nostdin -v error -c:a g726le -i '" + file + "' -map 0:a -c:a pcm_s16le -f s16le '" +
                       pcm + "'"),
            "");
  const auto d = readAll(pcm);
  ASSERT_GT(d.size(), 8000u);
  std::size_t crossings = 0;
  double energy = 0;
  std::int16_t prev = 0;
  const std::size_t samples = d.size() / 2;
  for (std::size_t i = 0; i < samples; ++i) {
    const auto s = static_cast<std::int16_t>(bytes::load16(d.data() + 2 * i));
    if (i > 0 && ((s < 0) != (prev < 0))) ++crossings;
    energy += double(s) * s;
    prev = s;
  }
  const double hz = crossings / 2.0 / (samples / 8000.0);
  EXPECT_NEAR(hz, 440, 15);
  EXPECT_GT(std::sqrt(energy / samples), 2000);  // the tone, not noise
}

// Motion switched on every other second from the first: frames sent in [1 s, 2 s) and [3 s, 4 s)
// carry it. Frame i (from 0) goes out at i / 15 s; a frame next to a switch may fall either way.
TEST(Recording, IndexMotionRecordsFallWhereTheSimulatorSwitchedMotionOn) {
  TempDir dir;
  const std::string file = dir.file("m.avi");
  const SimulatorTake r = recordFromSimulator(
      {"--video", "MJPG", "--audio", "none", "--fps", "15", "--max-frames", "60", "--motion-every", "1"},
      {"--seconds", "6", "--record", file, "--index"});
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(r.recorded.at("recorded_video"), "60");
  const auto idx = readAll(dir.file("m.idx"));
  ASSERT_GE(idx.size(), 33u);
  EXPECT_EQ(u32At(idx, 1), 60u);
  EXPECT_EQ(probeStream(file, "v")["nb_read_frames"], "60");
  const std::size_t records = (idx.size() - 33) / 17;
  ASSERT_EQ((idx.size() - 33) % 17, 0u);
  EXPECT_GE(records, 26u);
  EXPECT_LE(records, 34u);
  for (std::size_t k = 0; k < records; ++k) {
    const std::uint32_t frame = u32At(idx, 33 + 17 * k);
    EXPECT_EQ(idx[33 + 17 * k + 4], 0x10) << frame;
    const bool inside =
        ((frame / 15) % 2 == 1) || (((frame + 1) / 15) % 2 == 1) || (frame > 0 && ((frame - 1) / 15) % 2 == 1);
    EXPECT_TRUE(inside) << "motion record at frame " << frame;
  }
  EXPECT_NEAR(u32At(idx, 33), 15, 1);
}

class EventModeRecording : public ::testing::TestWithParam<const char*> {};

// MPEG-1/2 key pictures are 'H' pictures behind their sequence header.
INSTANTIATE_TEST_SUITE_P(Codecs, EventModeRecording, ::testing::Values("H264", "MPG2"));

TEST_P(EventModeRecording, RecordsFromTheKeyPictureBeforeTheEvent) {
  TempDir dir;
  const std::string file = dir.file("ev.avi");
  // Motion from 2 s to 3 s; key pictures every second (GOP = fps).
  const SimulatorTake r = recordFromSimulator(
      {"--video", GetParam(), "--audio", "A711", "--fps", "15", "--max-frames", "90", "--motion-every", "2"},
      {"--seconds", "8", "--record", file, "--record-audio", "--index", "--event-mode", "motion", "--post-seconds",
       "1"});
  ASSERT_EQ(r.status, 0) << r.output;
  const int recorded = std::stoi(r.recorded.at("recorded_video"));
  EXPECT_GE(recorded, 15 + 15);  // the second with motion and at least the post-record one
  EXPECT_LT(recorded, 90);       // nothing before the key picture ahead of the event
  EXPECT_EQ(probeStream(file, "v")["nb_read_frames"], std::to_string(recorded));
  EXPECT_EQ(toolOutput("ffmpeg -nostdin -v error -i '" + file + "' -f null -"), "");
  const auto d = readAll(file);
  EXPECT_EQ(tagAt(d, 4108), "00dc");
  EXPECT_EQ(u32At(d, 4104 + u32At(d, 4100) + 8 + 4), 0x10u);  // first index entry: key picture
  const auto idx = readAll(dir.file("ev.idx"));
  EXPECT_EQ(u32At(idx, 1), static_cast<std::uint32_t>(recorded));
  EXPECT_GT(idx.size(), 33u);
}

}  // namespace
}  // namespace pipeline
