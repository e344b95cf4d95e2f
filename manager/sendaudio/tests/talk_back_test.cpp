// Talk-back end to end: a private PulseAudio daemon whose default source is fed from the test
// (the microphone), the sender in this process, and devsim as the devices, keeping what they
// were sent. G.711 must equal sox's encoding of the fed samples byte for byte; G.726 (decoded by
// ffmpeg) and MP3 (read by ffprobe, decoded by ffmpeg) must give the fed tone back.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "manager/sendaudio/send_audio.h"
#include "testing/child_process.h"
#include "testing/commands.h"
#include "testing/devsim.h"
#include "testing/pipe_source.h"
#include "testing/pulse_daemon.h"
#include "testing/samples.h"
#include "testing/temp_dir.h"
#include "testing/test_files.h"

namespace {

using namespace zpt::test;
using Clock = std::chrono::steady_clock;

constexpr double kToneHz = 1000;
constexpr double kToneSeconds = 2.0;

class TalkBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveTool("sox") || !haveTool("ffmpeg") || !haveTool("ffprobe")) GTEST_SKIP() << "sox or ffmpeg missing";
    daemon_ = std::make_unique<PulseDaemon>();
    if (!daemon_->ok()) GTEST_SKIP() << daemon_->why();
  }
  void TearDown() override {
    SEND_Close();
    source_.reset();
    daemon_.reset();
  }
  void Microphone(std::uint32_t rate) {
    source_ = std::make_unique<PipeSource>(*daemon_, rate);
    ASSERT_TRUE(source_->ok()) << source_->why();
  }
  // A device that keeps its uploads in <dir>/<name>.
  std::unique_ptr<Devsim> Device(const std::string& name, std::vector<std::string> args) {
    args.insert(args.end(), {"--video", "none", "--talkback-out", dir_.file(name), "--log", dir_.file(name + ".log")});
    auto d = std::make_unique<Devsim>(args);
    EXPECT_TRUE(d->started());
    return d;
  }
  // Connects and starts talking to the devices, plays the tone, lets the batches go, closes.
  int TalkTone(const std::vector<Devsim*>& devices) {
    SEND_Inititalize();
    for (Devsim* d : devices) EXPECT_EQ(SEND_PushServer("127.0.0.1", d->portNumber(), "root", "wasp"), 0);
    const int r = SEND_Connect();
    if (r != 0) return r;
    EXPECT_EQ(SEND_Start(), 0);
    source_->play(sine(source_->rate(), kToneHz, kToneSeconds, 12000));
    source_->drain(1500);  // the last batches out
    EXPECT_EQ(SEND_Pause(), 0);
    const auto closing = Clock::now();
    EXPECT_EQ(SEND_Close(), 0);
    // Threads end on their flags, the capture stops at once: no fixed pauses on the way out.
    EXPECT_LT(Clock::now() - closing, std::chrono::milliseconds(700));
    return 0;
  }
  // The fed samples as sox encodes them (no dither).
  std::vector<std::uint8_t> SoxEncoded(const char* encoding) {
    writeSamples(dir_.file("fed.raw"), source_->fed());
    const std::string rate = std::to_string(source_->rate());
    EXPECT_EQ(run("sox -D -t raw -r " + rate + " -c 1 -b 16 -e signed " + dir_.file("fed.raw") + " -t raw -e " +
                  encoding + " -b 8 " + dir_.file("fed.g711")),
              0);
    return readAll(dir_.file("fed.g711"));
  }
  void ExpectToneIn(const std::vector<std::int16_t>& pcm, std::uint32_t rate, const std::string& what) {
    const Level level = levelOf(pcm, 2000);
    EXPECT_NEAR(static_cast<double>(level.loudSamples) / rate, kToneSeconds, kToneSeconds * 0.05) << what;
    EXPECT_NEAR(zeroCrossingsPerSecond(pcm, rate, 2000) / 2, kToneHz, kToneHz * 0.01) << what;
  }
  std::vector<std::int16_t> DecodeG726(const std::string& voice, std::uint32_t rate = 8000) {
    const std::string ar = " -ar " + std::to_string(rate) + " ";
    EXPECT_EQ(
        run("ffmpeg -v error -y -f g726 -code_size 2" + ar + "-ac 1 -i " + voice + " -f s16le" + ar + voice + ".pcm"),
        0);
    return readSamples(voice + ".pcm");
  }
  std::vector<std::int16_t> DecodeMp3(const std::string& file, std::string* probe) {
    *probe = commandOutput(
        "ffprobe -v error -f mp3 -show_entries stream=codec_name,sample_rate,channels -of "
        "default=nw=1 " +
        file);
    EXPECT_EQ(run("ffmpeg -v error -y -f mp3 -i " + file + " -f s16le -ac 1 -ar 11025 " + file + ".pcm"), 0);
    return readSamples(file + ".pcm");
  }
  // Every upload of a device's log: its data length.
  std::vector<std::size_t> Uploads(const std::string& name) {
    std::vector<std::size_t> out;
    const std::string log = commandOutput("grep '\"type\":\"AUDI\"' " + dir_.file(name + ".log"));
    for (std::size_t at = log.find("\"data\":"); at != std::string::npos; at = log.find("\"data\":", at + 1))
      out.push_back(std::stoul(log.substr(at + 7)));
    return out;
  }

  TempDir dir_{"talkback"};
  void G711Case(std::uint32_t rate, const std::string& coding, const char* soxEncoding);

  std::unique_ptr<PulseDaemon> daemon_;
  std::unique_ptr<PipeSource> source_;
};

// G.711 from the capture rate: the uploads' voice data is a stretch of sox's encoding of the fed
// samples, byte for byte, holding all of the tone; same-coding devices get identical bytes.
void TalkBackTest::G711Case(std::uint32_t rate, const std::string& coding, const char* soxEncoding) {
  Microphone(rate);
  auto a = Device("a", {"--audio", coding, "--audio-rate", std::to_string(rate)});
  auto b = Device("b", {"--audio", coding, "--audio-rate", std::to_string(rate)});
  ASSERT_EQ(TalkTone({a.get(), b.get()}), 0);
  EXPECT_EQ(a->counts()["talkback_bad_frames"], "0");
  b->counts();
  const std::vector<std::uint8_t> voice = readAll(dir_.file("a.voice"));
  EXPECT_EQ(readAll(dir_.file("b.voice")), voice);
  const std::vector<std::uint8_t> sox = SoxEncoded(soxEncoding);
  const auto found = std::search(sox.begin(), sox.end(), voice.begin(), voice.end());
  ASSERT_TRUE(!voice.empty() && found != sox.end()) << voice.size() << " bytes not in sox's " << sox.size();
  const std::size_t at = static_cast<std::size_t>(found - sox.begin());
  const std::size_t tone = source_->starts().at(0);
  EXPECT_LE(at, tone);
  EXPECT_GE(at + voice.size(), tone + static_cast<std::size_t>(kToneSeconds * rate));
  for (std::size_t n : Uploads("a")) {
    EXPECT_GE(n, 900u);
    EXPECT_LE(n, 5084u);
  }
}

TEST_F(TalkBackTest, ALawAt8000EqualsSox) { G711Case(8000, "A711", "a-law"); }
TEST_F(TalkBackTest, MuLawAt32000EqualsSox) { G711Case(32000, "U711", "u-law"); }

// G.726 at 8000 Hz for TUVA and PELON: 22-frame uploads that ffmpeg decodes to the fed tone; at
// 32000 Hz the coding rides in the header.
TEST_F(TalkBackTest, G726ToneComesBack) {
  Microphone(8000);
  auto tuva = Device("tuva", {"--audio", "G726"});
  auto pelon = Device("pelon", {"--platform", "PELON", "--audio", "A711"});
  ASSERT_EQ(TalkTone({tuva.get(), pelon.get()}), 0);
  EXPECT_EQ(tuva->counts()["talkback_bad_frames"], "0");
  EXPECT_EQ(pelon->counts()["talkback_bad_frames"], "0");
  ExpectToneIn(DecodeG726(dir_.file("tuva.voice")), 8000, "TUVA G726");
  ExpectToneIn(DecodeG726(dir_.file("pelon.voice")), 8000, "PELON");
  for (std::size_t n : Uploads("tuva")) EXPECT_EQ(n, 22u * 44u);
  EXPECT_EQ(readAll(dir_.file("tuva.voice")), readAll(dir_.file("pelon.voice")));
}

// G.726 from a 32000 Hz device: its uploads name the coding and the rate code (not the plain
// 22-frame form), batched from 900 bytes, and decode to the fed tone at that rate.
TEST_F(TalkBackTest, G726At32000NamesItsCoding) {
  Microphone(32000);
  auto d = Device("g32", {"--audio", "G726", "--audio-rate", "32000"});
  ASSERT_EQ(TalkTone({d.get()}), 0);
  EXPECT_EQ(d->counts()["talkback_bad_frames"], "0");
  ExpectToneIn(DecodeG726(dir_.file("g32.voice"), 32000), 32000, "G726 at 32000 Hz");
  const std::string log = commandOutput("grep '\"type\":\"AUDI\"' " + dir_.file("g32.log"));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.find("\"codec\":\"G726\""), std::string::npos) << log.substr(0, 400);
  EXPECT_NE(log.find("\"rate_code\":32"), std::string::npos) << log.substr(0, 400);
  for (std::size_t n : Uploads("g32")) {
    EXPECT_GE(n, 900u);
    EXPECT_LE(n, 5084u);
  }
}

// The MP3 model takes MP3 whatever its coding; so does a device of another platform.
TEST_F(TalkBackTest, Mp3ForK73MAndOthers) {
  Microphone(11025);
  auto k73m = Device("k73m", {"--model", "K73M", "--audio", "A711"});
  auto other = Device("other", {"--platform", "KIRV", "--audio", "G726"});
  ASSERT_EQ(TalkTone({k73m.get(), other.get()}), 0);
  EXPECT_EQ(k73m->counts()["talkback_frames"], "0");
  other->counts();
  std::string probe;
  ExpectToneIn(DecodeMp3(dir_.file("k73m"), &probe), 11025, "K73M");
  EXPECT_NE(probe.find("sample_rate=11025"), std::string::npos) << probe;
  EXPECT_NE(probe.find("codec_name=mp3"), std::string::npos) << probe;
  EXPECT_EQ(readAll(dir_.file("k73m")), readAll(dir_.file("other")));
  const auto uploads = Uploads("k73m");
  ASSERT_FALSE(uploads.empty());
  for (std::size_t n : uploads) {
    EXPECT_GE(n, 512u);
    EXPECT_LE(n, 5084u);
  }
}

// Three codings at once: each device gets its own, from one microphone.
TEST_F(TalkBackTest, MixedCodingsTheirOwn) {
  Microphone(8000);
  auto alaw = Device("alaw", {"--audio", "A711"});
  auto g726 = Device("g726", {"--audio", "G726"});
  auto mp3 = Device("mp3", {"--model", "K73M"});
  ASSERT_EQ(TalkTone({alaw.get(), g726.get(), mp3.get()}), 0);
  alaw->counts(), g726->counts(), mp3->counts();
  const auto sox = SoxEncoded("a-law");
  const auto voice = readAll(dir_.file("alaw.voice"));
  ASSERT_FALSE(voice.empty());
  EXPECT_NE(std::search(sox.begin(), sox.end(), voice.begin(), voice.end()), sox.end());
  ExpectToneIn(DecodeG726(dir_.file("g726.voice")), 8000, "G726");
  std::string probe;
  ExpectToneIn(DecodeMp3(dir_.file("mp3"), &probe), 11025, "MP3 from an 8000 Hz source");
}

// A device without talk-back: no usable login, so the connect fails and nothing is uploaded.
TEST_F(TalkBackTest, NoTalkBackDeviceFailsTheConnect) {
  Microphone(8000);
  auto d = Device("none", {"--no-talkback", "--audio", "A711"});
  SEND_Inititalize();
  ASSERT_EQ(SEND_PushServer("127.0.0.1", d->portNumber(), "root", "wasp"), 0);
  EXPECT_EQ(SEND_Connect(), -5);
  int path = -1, login = 0;
  ASSERT_EQ(SEND_GetServerState(0, &path, &login), 0);
  EXPECT_EQ(login, -1);
  EXPECT_EQ(SEND_Close(), 0);
  const auto counts = d->counts();
  EXPECT_EQ(counts.at("logins"), "1");
  EXPECT_EQ(counts.at("uploads"), "0");
  // The login went direct: talk-back flag only, no relay alias.
  const std::string log = commandOutput("grep LOGI " + dir_.file("none.log"));
  EXPECT_NE(log.find("\"flags\":4"), std::string::npos) << log;
  EXPECT_NE(log.find("\"alias\":\"\""), std::string::npos) << log;
}

// A password with "%" in it reaches the device unchanged (the device refuses any other).
TEST_F(TalkBackTest, PasswordWithPercentLogsIn) {
  Microphone(8000);
  auto d = Device("pct", {"--audio", "A711", "--password", "50%off%s%n"});
  SEND_Inititalize();
  ASSERT_EQ(SEND_PushServer("127.0.0.1", d->portNumber(), "root", "50%off%s%n"), 0);
  EXPECT_EQ(SEND_Connect(), 0);
  int path = -1, login = 0;
  ASSERT_EQ(SEND_GetServerState(0, &path, &login), 0);
  EXPECT_EQ(login, 1);
  EXPECT_EQ(path, 2);  // A-law
  EXPECT_EQ(SEND_Close(), 0);
  EXPECT_EQ(d->counts().at("logins"), "1");
}

int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);
  return ntohs(a.sin_port);
}

// A device that comes up after the connect gets in later and takes its own path (G.726 here,
// beside an A-law device).
TEST_F(TalkBackTest, LateLoginGetsItsOwnPath) {
  Microphone(8000);
  auto early = Device("early", {"--audio", "A711"});
  const int latePort = FreePort();
  SEND_Inititalize();
  ASSERT_EQ(SEND_PushServer("127.0.0.1", early->portNumber(), "root", "wasp"), 0);
  ASSERT_EQ(SEND_PushServer("127.0.0.1", latePort, "root", "wasp"), 0);
  ASSERT_EQ(SEND_Connect(), 0);
  ASSERT_EQ(SEND_Start(), 0);
  int path = 0, login = 1;
  SEND_GetServerState(1, &path, &login);
  EXPECT_EQ(login, 0);
  auto late = Device("late", {"--port", std::to_string(latePort), "--audio", "G726"});
  const auto until = Clock::now() + std::chrono::seconds(8);
  while (Clock::now() < until && (SEND_GetServerState(1, &path, &login), login != 1))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(login, 1);
  EXPECT_EQ(path, 2 - 1);  // G.726
  source_->play(sine(8000, kToneHz, kToneSeconds, 12000));
  source_->drain(1500);
  EXPECT_EQ(SEND_Close(), 0);
  early->counts();
  EXPECT_EQ(late->counts()["talkback_bad_frames"], "0");
  ExpectToneIn(DecodeG726(dir_.file("late.voice")), 8000, "late G726");
}

// Devices that never answer the login: one bound of about 4 s over all of them, and a close
// from another thread ends a connect under way at once.
TEST_F(TalkBackTest, OneConnectBoundAndCloseEndsIt) {
  Microphone(8000);
  auto a = Device("sa", {"--misbehave", "silent-login"});
  auto b = Device("sb", {"--misbehave", "silent-login"});
  auto c = Device("sc", {"--misbehave", "silent-login"});
  SEND_Inititalize();
  for (Devsim* d : {a.get(), b.get(), c.get()}) SEND_PushServer("127.0.0.1", d->portNumber(), "root", "wasp");
  auto t0 = Clock::now();
  EXPECT_EQ(SEND_Connect(), -5);
  const double took = std::chrono::duration<double>(Clock::now() - t0).count();
  // The session's own 3 to 4 s login limit or the connect's bound, whichever first: not 4 s each.
  EXPECT_GT(took, 2.5);
  EXPECT_LT(took, 5.0);
  EXPECT_EQ(SEND_Close(), 0);

  SEND_Inititalize();
  SEND_PushServer("127.0.0.1", a->portNumber(), "root", "wasp");
  int result = 0;
  t0 = Clock::now();
  std::thread connect([&] { result = SEND_Connect(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(SEND_Close(), 0);
  connect.join();
  EXPECT_EQ(result, -1);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - t0).count(), 1.5);
}

}  // namespace

namespace {

// The diagnostic tool over the same library: its lines, and the failed connect's status.
TEST_F(TalkBackTest, TalkprobeReportsEachDevice) {
  Microphone(8000);
  auto ok = Device("ok", {"--audio", "U711"});
  auto deaf = Device("deaf", {"--audio", "A711", "--no-talkback"});
  ChildProcess probe({programPath("talkprobe"), "--server", "127.0.0.1:" + ok->port() + ":root:wasp", "--server",
                      "127.0.0.1:" + deaf->port() + ":root:wasp", "--seconds", "1"});
  EXPECT_EQ(probe.wait(20000), 0);
  const std::string out = probe.output();
  EXPECT_NE(out.find("connect=0 start=0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("server=0 path=3 login=ok\n"), std::string::npos) << out;
  EXPECT_NE(out.find("server=1 path=2 login=failed\n"), std::string::npos) << out;
  EXPECT_NE(out.find("close=0\n"), std::string::npos) << out;
  EXPECT_NE(ok->counts()["uploads"], "0");

  ChildProcess alone({programPath("talkprobe"), "--server", "127.0.0.1:" + deaf->port() + ":root:wasp"});
  EXPECT_EQ(alone.wait(20000), 2);
  EXPECT_NE(alone.output().find("connect=-5 start=0\n"), std::string::npos) << alone.output();
  ChildProcess bad({programPath("talkprobe"), "--server", "nohost"});
  EXPECT_EQ(bad.wait(5000), 1);
}

}  // namespace
