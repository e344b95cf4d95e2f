// QMXViewer worked through its driver on takes the device simulator recorded: the tree, the
// marked days and the clean-up against an independent listing, every coding played, jumped and
// snapped against ffmpeg, every picture decoded, the position at each speed against the clock,
// the event spans against the index, and a second start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "driver_support.h"
#include "testing/child_process.h"

namespace viewer::e2e {
namespace {

std::vector<std::uint8_t> readFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

struct Coding {
  const char* take;
  const char* video;  // what the file's header says
  bool own;
  bool audio;
};

const Coding kCodings[] = {
    {"h264_g726", "H264", true, true},  {"h264f_a711", "H264", true, true}, {"mjpg_u711", "MJPG", false, true},
    {"dx50_mpcm", "DX50", false, true}, {"mp4s_ipcm", "MP4S", false, true}, {"mpg1_none", "MPG1", false, false},
    {"mpg2_a711", "MPG2", false, true}, {"h263_g726", "H263", false, true}, {"killed", "H264", true, true},
};

std::string nameOf(const ::testing::TestParamInfo<Coding>& i) { return i.param.take; }

TEST(Listing, TheTreeAndMarkedDaysEqualAnIndependentListingAndIndexesAreRebuiltAsRecorded) {
  Storage s;
  const std::string a = s.add("h264_g726", "192.168.1.10", 1, "20240305_100000", "20240305_100004");
  const std::string lost = s.add("dx50_mpcm", "192.168.1.10", 2, "20240305_101000", "20240305_101004", false);
  const std::string foreign = s.add("mpg2_a711", "10.0.0.7", 1, "20240305_121000", "20240305_121004");
  const std::string killed = s.add("killed", "10.0.0.7", 3, "20240305_131000", "20240305_131030");
  s.add("mjpg_u711", "10.0.0.7", 5, "20240305_141000", "20240305_141004");      // channel 5: not shown
  s.add("h263_g726", "192.168.1.10", 1, "20240317_080000", "20240317_080004");  // another day
  // Takes of 70 000 and 70 001 bytes: the first and its index go.
  const std::string tiny = s.add("mjpg_u711", "172.16.0.1", 1, "20240305_150000", "20240305_150004");
  const std::string small = s.add("mjpg_u711", "172.16.0.1", 1, "20240305_151000", "20240305_151004");
  ASSERT_EQ(::truncate(s.native(tiny).c_str(), 70000), 0);
  ASSERT_EQ(::truncate(s.native(small).c_str(), 70001), 0);
  const auto idxOf = [&](const std::string& w) { return s.native(w).substr(0, s.native(w).size() - 3) + "idx"; };
  // An index of another version is made again, as one that is missing.
  std::vector<std::uint8_t> old = readFile(idxOf(foreign));
  old[0] = 1;
  std::ofstream(idxOf(foreign), std::ios::binary)
      .write(reinterpret_cast<const char*>(old.data()), std::streamsize(old.size()));

  const ViewerRun r = viewer(s, {"--list"});
  ASSERT_EQ(r.status, 0);
  const std::string py = shell("python3 '" + std::string(ZPT_VIEWER_CORE_TESTS) + "/list_day.py' '" + s.drive() +
                               "/save' D=" + s.drive() + " 2024 3 5");
  std::string mine;
  for (const std::string& l : r.lines)
    if (l.rfind("tree ", 0) == 0 || l.rfind("days ", 0) == 0) mine += l + "\n";
  EXPECT_EQ(mine, py);
  EXPECT_EQ(r.line("date=")["date"], "2024-03-05");

  EXPECT_FALSE(exists(s.native(tiny)));
  EXPECT_FALSE(exists(idxOf(tiny)));
  EXPECT_TRUE(exists(s.native(small)));
  // Rebuilt from the recordings: byte for byte what the recorder wrote.
  EXPECT_EQ(readFile(idxOf(lost)), readFile(takeFile("dx50_mpcm.idx")));
  EXPECT_EQ(readFile(idxOf(foreign)), readFile(takeFile("mpg2_a711.idx")));
  // The killed take's index held no frame count: made again, it counts the frames there are.
  const auto rebuilt = readFile(idxOf(killed));
  ASSERT_GE(rebuilt.size(), 33u);
  const std::uint32_t frames = rebuilt[1] | rebuilt[2] << 8 | rebuilt[3] << 16 | std::uint32_t(rebuilt[4]) << 24;
  EXPECT_EQ(int(frames), ffprobeFrames(s.native(killed)));
  EXPECT_TRUE(exists(s.native(a)));
}

class EveryCoding : public ::testing::TestWithParam<Coding> {};

TEST_P(EveryCoding, OpensPlaysJumpsWhilePausedAndSnapsThePictureFfmpegDecodes) {
  const Coding& c = GetParam();
  Storage s;
  const std::string path = s.add(c.take, "192.168.1.10", 1, "20240305_100000", "20240305_100004");
  const std::string file = s.native(path);
  const ViewerRun r =
      viewer(s, {"--open", "0:" + path, "--play", "1", "--pause", "--jump", "0:0.5", "--snapshot", "0"});
  ASSERT_EQ(r.status, 0);
  auto open = r.line("open ");
  ASSERT_EQ(open["ok"], "1");
  EXPECT_EQ(open["player"], c.own ? "own" : "graph");
  EXPECT_EQ(open["video"], c.video);
  EXPECT_EQ(open["audio"], c.audio ? "1" : "0");
  const std::string size =
      shell("ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 '" + file + "'");
  int fw = 0, fh = 0;
  std::sscanf(size.c_str(), "%d,%d", &fw, &fh);
  if (c.video == std::string("H264") && std::string(c.take) == "h264f_a711") fh *= 2;  // fields: the frame's height
  EXPECT_EQ(std::atoi(open["width"].c_str()), fw);
  EXPECT_EQ(std::atoi(open["height"].c_str()), fh);
  const double seconds = ffprobeDuration(file) / (std::string(c.take) == "h264f_a711" ? 2 : 1);
  EXPECT_NEAR(std::atof(open["duration_ms"].c_str()), seconds * 1000, 120) << c.take;

  auto snap = r.line("snapshot ");
  ASSERT_EQ(snap["ok"], "1");
  const int frame = std::atoi(snap["frame"].c_str());
  EXPECT_GT(frame, 0);
  int w = 0, h = 0;
  const auto shot = bmpPixels(s.native(snap["file"]), &w, &h);
  ASSERT_EQ(w, fw);
  ASSERT_EQ(h, fh);
  if (!c.own) {
    const auto want = ffmpegFrame(file, frame, "bgra");
    EXPECT_GT(psnr(shot, want), 35) << "frame " << frame;
    return;
  }
  // The own player: the Part's integer rule on the decoder's planes, bit for bit; fields woven.
  const bool fields = std::string(c.take) == "h264f_a711";
  const auto yuv = ffmpegFrame(file, frame, "yuv420p", fields ? "weave" : "");
  ASSERT_EQ(yuv.size(), std::size_t(w) * h * 3 / 2);
  const std::uint8_t* Y = yuv.data();
  const std::uint8_t* U = Y + std::size_t(w) * h;
  const std::uint8_t* V = U + std::size_t(w / 2) * (h / 2);
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  int mismatches = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int yy = Y[y * w + x], u = U[(y / 2) * (w / 2) + x / 2], v = V[(y / 2) * (w / 2) + x / 2];
      const std::uint8_t* p = &shot[(std::size_t(y) * w + x) * 4];
      const int b = clamp((298 * yy + 516 * u - 70688) >> 8), g = clamp((298 * yy - 100 * u - 208 * v + 34784) >> 8),
                rr = clamp((298 * yy + 409 * v - 56992) >> 8);
      if (p[0] != b || p[1] != g || p[2] != rr) ++mismatches;
    }
  EXPECT_EQ(mismatches, 0) << "frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(Takes, EveryCoding, ::testing::ValuesIn(kCodings), nameOf);

class DecodedPictures : public ::testing::TestWithParam<Coding> {};

TEST_P(DecodedPictures, EveryPictureOfTheTakeIsDecodedAsFfprobeCountsThem) {
  const Coding& c = GetParam();
  Storage s;
  const std::string path = s.add(c.take, "192.168.1.10", 1, "20240305_100000", "20240305_100004");
  const double seconds = ffprobeDuration(s.native(path));
  const ViewerRun r = viewer(s, {"--open", "0:" + path, "--speed", "16", "--play", std::to_string(seconds / 16 + 2.5)});
  ASSERT_EQ(r.status, 0);
  auto ended = r.line("ended ");
  ASSERT_FALSE(ended.empty()) << "the take did not reach its end";
  EXPECT_EQ(std::atoi(ended["decoded"].c_str()), ffprobeFrames(s.native(path))) << c.take;
}

INSTANTIATE_TEST_SUITE_P(Takes, DecodedPictures, ::testing::ValuesIn(kCodings), nameOf);

struct Pace {
  const char* take;
  double rate;
};

std::string paceName(const ::testing::TestParamInfo<Pace>& i) {
  std::string r = std::to_string(int(i.param.rate * 10));
  return std::string(i.param.take) + "_x" + r;
}

class PositionAtEachSpeed : public ::testing::TestWithParam<Pace> {};

TEST_P(PositionAtEachSpeed, ThePictureShownFollowsTheClockAtTheRate) {
  const Pace& p = GetParam();
  Storage s;
  const std::string path = s.add(p.take, "192.168.1.10", 1, "20240305_100000", "20240305_100012");
  const double length = ffprobeDuration(s.native(path));
  const double play = std::min(3.0, length / p.rate * 0.7);
  const ViewerRun r =
      viewer(s, {"--open", "0:" + path, "--speed", std::to_string(p.rate), "--play", std::to_string(play)});
  ASSERT_EQ(r.status, 0);
  // Least squares over the samples while playing, past the start-up.
  std::vector<std::pair<double, double>> pts;
  for (const auto& kv : r.all("state "))
    if (kv.at("state") == "2" && std::atoll(kv.at("frame").c_str()) > 0)
      pts.emplace_back(std::atof(kv.at("t_ms").c_str()), std::atof(kv.at("position_ms").c_str()));
  ASSERT_GE(pts.size(), 4u);
  pts.erase(pts.begin());
  double st = 0, sp = 0, stt = 0, stp = 0;
  for (auto [t, q] : pts) st += t, sp += q, stt += t * t, stp += t * q;
  const double n = double(pts.size());
  const double slope = (n * stp - st * sp) / (n * stt - st * st);
  EXPECT_NEAR(slope, p.rate, p.rate * 0.1 + 0.02) << p.take << " at " << p.rate;
}

const Pace kPaces[] = {{"long_h264", 0.2}, {"long_h264", 0.4}, {"long_h264", 0.6}, {"long_h264", 0.8},
                       {"long_h264", 1},   {"long_h264", 4},   {"long_h264", 8},   {"long_h264", 12},
                       {"long_h264", 16},  {"long_mp4s", 0.2}, {"long_mp4s", 0.4}, {"long_mp4s", 0.6},
                       {"long_mp4s", 0.8}, {"long_mp4s", 1},   {"long_mp4s", 4},   {"long_mp4s", 8},
                       {"long_mp4s", 12},  {"long_mp4s", 16}};
INSTANTIATE_TEST_SUITE_P(Paths, PositionAtEachSpeed, ::testing::ValuesIn(kPaces), paceName);

TEST(EventBar, TheSpansAreTheIndexRecordsMerged) {
  Storage s;
  const std::string path = s.add("mjpg_u711", "192.168.1.10", 1, "20240305_100000", "20240305_100004");
  const ViewerRun r = viewer(s, {"--open", "0:" + path, "--events", "0"});
  ASSERT_EQ(r.status, 0);
  // The index's records, merged here on their own: a gap of more than 5 frames or other flags
  // starts a new span.
  const auto idx = readFile(takeFile("mjpg_u711.idx"));
  ASSERT_GE(idx.size(), 33u);
  std::vector<std::tuple<unsigned, unsigned, unsigned>> spans;
  unsigned before = 0;
  for (std::size_t at = 33; at + 17 <= idx.size(); at += 17) {
    const unsigned f = idx[at] | idx[at + 1] << 8 | idx[at + 2] << 16 | unsigned(idx[at + 3]) << 24;
    const unsigned flags = idx[at + 4];
    if (spans.empty() || f - before > 5 || std::get<2>(spans.back()) != flags) spans.emplace_back(f, f, flags);
    else std::get<1>(spans.back()) = f;
    before = f;
  }
  std::sort(spans.begin(), spans.end());
  const auto got = r.all("span ");
  ASSERT_EQ(got.size(), spans.size());
  ASSERT_FALSE(spans.empty());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(unsigned(std::stoul(got[i].at("start"))), std::get<0>(spans[i]));
    EXPECT_EQ(unsigned(std::stoul(got[i].at("end"))), std::get<1>(spans[i]));
    EXPECT_EQ(unsigned(std::stoul(got[i].at("flags"))), std::get<2>(spans[i]));
  }
  EXPECT_EQ(std::atoi(r.line("index ")["events"].c_str()), int(spans.size()));
}

// The screen's state lines of one run, in order, with the place of each in the output.
std::vector<std::pair<std::size_t, std::map<std::string, std::string>>> statesOf(const ViewerRun& r, int screen) {
  std::vector<std::pair<std::size_t, std::map<std::string, std::string>>> out;
  const std::string prefix = "state screen=" + std::to_string(screen) + " ";
  for (std::size_t i = 0; i < r.lines.size(); ++i)
    if (r.lines[i].rfind(prefix, 0) == 0) {
      ViewerRun one;
      one.lines = {r.lines[i]};
      out.emplace_back(i, one.line("state "));
    }
  return out;
}

std::size_t lineNumber(const ViewerRun& r, const std::string& prefix) {
  for (std::size_t i = 0; i < r.lines.size(); ++i)
    if (r.lines[i].rfind(prefix, 0) == 0) return i;
  return r.lines.size();
}

TEST(EndOfTake, TheNextTakeOfTheChannelFollowsInTheSameScreen) {
  Storage s;
  const std::string a = s.add("h264_g726", "192.168.1.10", 1, "20240305_100000", "20240305_100004");
  const std::string b = s.add("mjpg_u711", "192.168.1.10", 1, "20240305_100010", "20240305_100014");
  s.add("mpg2_a711", "192.168.1.10", 2, "20240305_100005", "20240305_100009");  // another channel
  const ViewerRun r = viewer(s, {"--open", "0:" + a, "--play-to-end", "20"});
  ASSERT_EQ(r.status, 0);
  const auto ended = r.all("ended ");
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0].at("screen"), "0");
  EXPECT_EQ(ended[0].at("next"), b);
  EXPECT_EQ(ended[1].at("screen"), "0");
  EXPECT_EQ(ended[1].at("next"), "");   // the last of its channel
  EXPECT_TRUE(statesOf(r, 1).empty());  // no other screen was used
  // After the first end screen 0 plays the next take from its beginning.
  const std::size_t end0 = lineNumber(r, "ended ");
  bool restarted = false;
  for (const auto& [at, st] : statesOf(r, 0))
    if (at > end0 && st.at("state") == "2") restarted = restarted || std::stoll(st.at("position_ms")) < 1500;
  EXPECT_TRUE(restarted);
}

TEST(EndOfTake, WhenAnotherScreenShowsTheNextTakeThisOneClosesAndThatOneStartsAgain) {
  Storage s;
  const std::string a = s.add("h264_g726", "192.168.1.10", 1, "20240305_100000", "20240305_100004");
  const std::string b = s.add("long_h264", "192.168.1.10", 1, "20240305_100010", "20240305_100022");
  const ViewerRun r = viewer(s, {"--open", "0:" + a, "--open", "1:" + b, "--play", "7"});
  ASSERT_EQ(r.status, 0);
  const auto ended = r.all("ended ");
  ASSERT_FALSE(ended.empty());
  EXPECT_EQ(ended[0].at("screen"), "0");
  EXPECT_EQ(ended[0].at("next"), b);
  const std::size_t end0 = lineNumber(r, "ended ");
  long long before = -1, after = -1;
  for (const auto& [at, st] : statesOf(r, 1)) {
    if (at < end0) before = std::stoll(st.at("position_ms"));
    else if (after < 0) after = std::stoll(st.at("position_ms"));
  }
  EXPECT_GT(before, 2000);
  EXPECT_GE(after, 0);
  EXPECT_LT(after, 1500);  // from the beginning again
  // Closed: the driver reports screens that hold a recording only.
  for (const auto& st : statesOf(r, 0)) EXPECT_LT(st.first, end0);
}

TEST(DragAndDrop, ATreeItemDroppedOnAScreenPlaysThereOnceAndAScreenDroppedOnTheTreeCloses) {
  Storage s;
  const std::string a = s.add("h264_g726", "192.168.1.10", 1, "20240305_100000", "20240305_100004");
  const std::string b = s.add("mjpg_u711", "10.0.0.7", 2, "20240305_110000", "20240305_110004");
  const ViewerRun r = viewer(s, {"--drag", "2:" + a, "--drag", "1:" + a, "--drag", "1:" + b, "--pause", "--drag-back",
                                 "2", "--drag-back", "3"});
  ASSERT_EQ(r.status, 0);
  const auto drops = r.all("drop ");
  ASSERT_EQ(drops.size(), 5u);
  EXPECT_NE(drops[0].at("effect"), "0");
  EXPECT_EQ(drops[1].at("effect"), "0");  // screen 2 holds that take already
  EXPECT_NE(drops[2].at("effect"), "0");
  EXPECT_NE(drops[3].at("effect"), "0");
  EXPECT_EQ(drops[4].at("effect"), "0");  // nothing to drag off an empty screen
  const auto two = statesOf(r, 2), one = statesOf(r, 1);
  ASSERT_GE(two.size(), 2u);
  EXPECT_EQ(two.front().second.at("state"), "2");  // dropped: it plays
  EXPECT_EQ(two.back().second.at("state"), "0");   // dragged back: closed
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(one.back().second.at("state"), "3");  // the other drop still holds its take
}

TEST(SingleInstance, ASecondStartKnocksOnTheFirstAndEnds) {
  Storage s;
  const std::string path = s.add("long_h264", "192.168.1.10", 1, "20240305_100000", "20240305_100012");
  ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + writeScreens(s.program())).c_str(), 1);
  zpt::test::ChildProcess first(
      {viewerPath(), "--storage", "D:\\save", "--date", "2024-03-05", "--open", "0:" + path, "--play", "8"});
  ASSERT_FALSE(first.waitForLine("state ", 20000).empty());
  zpt::test::ChildProcess second({viewerPath(), "--list"});
  EXPECT_EQ(second.wait(10000), 0);
  EXPECT_NE(second.output().find("knocked=1"), std::string::npos) << second.output();
  EXPECT_EQ(second.output().find("tree "), std::string::npos);  // it ran no steps of its own
  EXPECT_FALSE(first.waitForLine("restored=1", 5000).empty());
  EXPECT_TRUE(first.running());
  first.terminate();
  first.wait(10000);
}

}  // namespace
}  // namespace viewer::e2e
