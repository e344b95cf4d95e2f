// streamprobe against devsim on loopback: the counts agree, the exit codes say what happened.
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/devsim.h"

using namespace zpt::test;

namespace devsim_test {
namespace {

int probe(const std::string& port, std::vector<std::string> args, std::string& output) {
  args.insert(args.begin(), {programPath("streamprobe"), "--port", port});
  ChildProcess p(args);
  const int status = p.wait(30000);
  output = p.output();
  return status;
}

TEST(ProbeVsDevsim, CountsAgree) {
  struct Row {
    const char* model;
    const char* video;
    const char* audio;
  };
  const Row rows[] = {{"K84M", "H264", "G726"}, {"K79M", "MJPG", "A711"}};
  for (const Row& row : rows) {
    Devsim sim({"--model", row.model, "--video", row.video, "--audio", row.audio, "--fps", "30", "--max-frames", "45",
                "--motion-every", "0.3", "--input-every", "0.5", "--serial-every", "0.4", "--camera", "Yard"});
    ASSERT_FALSE(sim.port().empty());
    std::string out;
    EXPECT_EQ(probe(sim.port(), {"--seconds", "3.5", "--audio", "--channel", "2"}, out), 0) << out;
    const auto login = keyValues(out, "login");
    EXPECT_EQ(login.at("login"), "ok");
    EXPECT_EQ(login.at("model"), row.model);
    EXPECT_EQ(login.at("platform"), "TUVA");
    EXPECT_EQ(login.at("camera"), "\"Yard\"");
    EXPECT_EQ(login.at("channels"), std::string(row.model) == "K79M" ? "4" : "1");
    EXPECT_EQ(login.at("video"), row.video);
    EXPECT_EQ(login.at("width"), "352");
    EXPECT_EQ(login.at("height"), "240");
    EXPECT_EQ(login.at("fps"), "30");
    EXPECT_EQ(login.at("audio"), row.audio);
    EXPECT_EQ(login.at("rate"), "8000");
    const auto got = keyValues(out, "video_frames");
    const auto sent = sim.counts();
    EXPECT_EQ(got.at("video_frames"), "45");
    EXPECT_EQ(got.at("video_frames"), sent.at("video_frames"));
    EXPECT_EQ(got.at("audio_frames"), sent.at("audio_frames"));
    EXPECT_EQ(got.at("events"), sent.at("events"));
    EXPECT_NE(got.at("events"), "0");
    EXPECT_EQ(got.at("serial"), sent.at("serial"));
    EXPECT_EQ(got.at("keepalives_sent"), sent.at("keepalives"));
    EXPECT_EQ(got.at("lost_frames"), "0");
  }
}

TEST(ProbeVsDevsim, FieldPicturesShareTheirFrameNumber) {
  Devsim sim({"--video", "H264F", "--audio", "none", "--fps", "30", "--max-frames", "10"});
  std::string out;
  EXPECT_EQ(probe(sim.port(), {"--seconds", "1.5"}, out), 0) << out;
  const auto got = keyValues(out, "video_frames");
  EXPECT_EQ(got.at("video_frames"), "20");
  EXPECT_EQ(got.at("lost_frames"), "0");
}

TEST(ProbeVsDevsim, TalkBackUploadIsCounted) {
  char path[] = "/tmp/zpt-talkback-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  std::vector<char> alaw(8000, static_cast<char>(0xD5));
  ASSERT_EQ(::write(fd, alaw.data(), alaw.size()), 8000);
  ::close(fd);
  Devsim sim({"--audio", "A711", "--max-frames", "5"});
  std::string out;
  EXPECT_EQ(probe(sim.port(), {"--seconds", "2", "--talkback", path}, out), 0) << out;
  ::unlink(path);
  const auto sent = sim.counts();
  EXPECT_EQ(sent.at("upload_bytes"), "8000");
  EXPECT_EQ(sent.at("uploads"), "9");  // 900-byte uploads
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ProbeVsDevsim, LoginPayloadIs50WithoutAlias82With) {
  for (const bool alias : {false, true}) {
    char path[] = "/tmp/zpt-devsim-log-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::vector<std::string> args = {"--log", path, "--max-frames", "3"};
    if (alias) args.insert(args.end(), {"--alias", "RLY9"});
    Devsim sim(args);
    std::string out;
    std::vector<std::string> probeArgs = {"--seconds", "0.5", "--channel", "3"};
    if (alias) probeArgs.insert(probeArgs.end(), {"--alias", "RLY9"});
    EXPECT_EQ(probe(sim.port(), probeArgs, out), 0) << out;
    sim.counts();
    const std::string log = readFile(path);
    ::unlink(path);
    const std::string login = log.substr(0, log.find('\n'));
    EXPECT_NE(login.find("\"command\":\"LOGI\""), std::string::npos) << login;
    EXPECT_NE(login.find(alias ? "\"payload\":82" : "\"payload\":50"), std::string::npos) << login;
    EXPECT_NE(login.find("\"user\":\"root\""), std::string::npos) << login;
    EXPECT_NE(login.find("\"channel\":3"), std::string::npos) << login;
    EXPECT_NE(login.find(alias ? "\"alias\":\"RLY9\"" : "\"alias\":\"\""), std::string::npos);
    EXPECT_EQ(log.find("wasp"), std::string::npos);  // never the password
    EXPECT_NE(log.find("\"command\":\"LOGO\""), std::string::npos);
  }
}

TEST(ProbeVsDevsim, IPv6Loopback) {
  Devsim sim({"--bind", "::1", "--max-frames", "5", "--fps", "30"});
  if (sim.port().empty()) GTEST_SKIP() << "no IPv6 loopback here";
  std::string out;
  EXPECT_EQ(probe(sim.port(), {"--host", "::1", "--seconds", "1"}, out), 0) << out;
  EXPECT_EQ(keyValues(out, "video_frames").at("video_frames"), "5");
}

struct ExitRow {
  const char* name;
  std::vector<std::string> devsim;
  std::vector<std::string> probe;
  int status;
  const char* line;  // expected first output line, or "" for none
};

void PrintTo(const ExitRow& r, std::ostream* os) { *os << r.name; }

class ProbeExit : public ::testing::TestWithParam<ExitRow> {};

TEST_P(ProbeExit, StatusSaysWhatHappened) {
  const ExitRow& row = GetParam();
  Devsim sim(row.devsim);
  ASSERT_FALSE(sim.port().empty());
  std::string out;
  std::vector<std::string> args = row.probe;
  args.insert(args.end(), {"--seconds", "3"});
  EXPECT_EQ(probe(sim.port(), args, out), row.status) << out;
  if (row.line[0] != '\0') {
    EXPECT_EQ(out.substr(0, out.find('\n')), row.line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProbeExit,
    ::testing::Values(ExitRow{"WrongPassword", {}, {"--password", "nope"}, 2, "login=refused reason=AUTH"},
                      ExitRow{"WrongUser", {}, {"--user", "guest"}, 2, "login=refused reason=AUTH"},
                      ExitRow{"TooManyViewers", {"--max-viewers", "0"}, {}, 3, "login=refused reason=OVMX"},
                      ExitRow{"AliasAccepted", {"--alias", "RELAY7"}, {"--alias", "RELAY7"}, 0, ""},
                      ExitRow{"AliasMissing", {"--alias", "RELAY7"}, {}, 2, "login=refused reason=AUTH"},
                      ExitRow{"SilentLogin", {"--misbehave", "silent-login"}, {}, 5, ""},
                      ExitRow{"CloseMidMessage", {"--misbehave", "close-mid-message"}, {}, 4, ""},
                      ExitRow{"Oversized", {"--misbehave", "oversized"}, {}, 4, ""},
                      ExitRow{"Malformed", {"--misbehave", "malformed"}, {}, 6, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProbeExitNoDevice, NothingListeningIsASocketError) {
  std::string out;
  // Port 1 on loopback: refused at once.
  EXPECT_EQ(probe("1", {"--seconds", "1"}, out), 4) << out;
}

}  // namespace
}  // namespace devsim_test

namespace devsim_test {
namespace {

TEST(CommandLines, HelpAndBadOptions) {
  struct Row {
    std::vector<std::string> argv;
    int status;
    const char* mention;
  };
  const Row rows[] = {
      {{programPath("devsim"), "--help"}, 0, "--misbehave"},
      {{programPath("devsim"), "--video", "VP80"}, 2, ""},
      {{programPath("devsim"), "--fps", "31"}, 2, ""},
      {{programPath("devsim"), "--bogus"}, 2, ""},
      {{programPath("streamprobe"), "--help"}, 0, "keepalives_sent"},
      {{programPath("streamprobe"), "--channel", "5"}, 1, ""},
      {{programPath("streamprobe"), "--password", "1234567890123456"}, 1, ""},
  };
  for (const Row& row : rows) {
    ChildProcess p(row.argv);
    EXPECT_EQ(p.wait(5000), row.status) << row.argv[1];
    EXPECT_NE(p.output().find(row.mention), std::string::npos) << row.argv[1];
  }
}

}  // namespace
}  // namespace devsim_test

namespace devsim_test {
namespace {

long long monotonicNs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// --send-times: one line per frame (both fields of a field frame share it), in frame order,
// stamped on this machine's monotonic clock while the frame went out.
TEST(ProbeVsDevsim, SendTimesListEveryFrameOnTheMonotonicClock) {
  for (const char* video : {"H264", "H264F"}) {
    char path[] = "/tmp/zpt-send-times-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const long long before = monotonicNs();
    Devsim sim({"--video", video, "--audio", "none", "--fps", "30", "--max-frames", "12", "--send-times", path});
    std::string out;
    EXPECT_EQ(probe(sim.port(), {"--seconds", "1.5"}, out), 0) << out;
    sim.counts();
    const long long after = monotonicNs();
    std::ifstream in(path);
    int session = 0, firstSession = -1;
    unsigned frame = 0, expected = 1;
    long long t = 0, last = before;
    while (in >> session >> frame >> t) {
      if (firstSession < 0) firstSession = session;
      EXPECT_EQ(session, firstSession) << video;
      EXPECT_EQ(frame, expected++) << video;
      EXPECT_GE(t, last) << video;
      last = t;
    }
    EXPECT_EQ(expected, 13u) << video;
    EXPECT_LE(last, after) << video;
    ::unlink(path);
  }
}

}  // namespace
}  // namespace devsim_test
