// The applets against real peers: ARP in a pair of network namespaces, serial tests over a
// socat pty pair, the audio bridge with a client and ffmpeg.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "bytes/little_endian.h"
#include "device/platform/watchdog.h"
#include "device/tool/audio_bridge.h"
#include "device/tool/audio_media.h"
#include "sandbox_fixture.h"
#include "testing/commands.h"

using namespace mqttest;

namespace {

std::string capture(const std::string& cmd) { return zpt::test::commandOutput(cmd); }

long fileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Ends a tool started in the background, also when an assertion leaves the test early.
struct Background {
  int pid = 0;
  ~Background() {
    if (pid > 0 && kill(pid, 0) == 0) kill(pid, SIGKILL);
  }
};

std::string appletPath(const std::string& applet) {
  const char* dir = std::getenv("ZPT_PROGRAM_DIR");
  return std::string(dir ? dir : ".") + "/../device-tool/mqttool-kirvan/" + applet;
}

class NetnsPair : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "network namespaces need root";
    std::string id = std::to_string(getpid());
    a = "mqta" + id, b = "mqtb" + id;
    ok = sh("ip netns add " + a + " && ip netns add " + b + " && ip link add va" + id + " netns " + a +
            " type veth peer name vb" + id + " netns " + b + " && ip -n " + a + " link set va" + id + " up && ip -n " +
            b + " link set vb" + id + " up && ip -n " + b + " addr add 10.77.0.2/24 dev vb" + id + " && ip -n " + a +
            " link set lo up") == 0;
    ifa = "va" + id;
    if (!ok) GTEST_SKIP() << "could not make the namespaces";
    // Frames sent before the link is operational (its queue still "noop") are dropped: wait.
    for (int i = 0; i < 60; ++i) {
      std::string link = capture("ip -n " + a + " link show " + ifa);
      if (link.find("state UP") != std::string::npos && link.find("qdisc noop") == std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  void TearDown() override { sh("ip netns del " + a + " 2>/dev/null; ip netns del " + b + " 2>/dev/null"); }
  std::string a, b, ifa;
  bool ok = false;
};

TEST_F(NetnsPair, QlvArpSeesAUsedAddressAndNotAFreeOneAndProbesEvery100Ms) {
  std::string pcap = "/tmp/mqtarp" + std::to_string(getpid()) + ".pcap";
  std::string dump = "ip netns exec " + b + " tcpdump -i vb" + std::to_string(getpid()) + " -w " + pcap +
                     " -U arp >/dev/null 2>&1 & echo $!";
  int tcpdump = std::atoi(capture(dump).c_str());
  Background guard{tcpdump};
  // tcpdump writes the file's header once it captures; under load that takes a while.
  for (int i = 0; i < 200 && fileSize(pcap) < 24; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto t0 = std::chrono::steady_clock::now();
  std::string trace = "/tmp/mqtarp" + std::to_string(getpid()) + ".strace";
  std::string freeOut = capture("ASAN_OPTIONS=detect_leaks=0 ip netns exec " + a + " strace -qq -e trace=sendto -o " +
                                trace + " " + appletPath("qlv_arp") + " " + ifa + " 10.77.0.9 500");
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  std::string usedOut = capture("ip netns exec " + a + " " + appletPath("qlv_arp") + " " + ifa + " 10.77.0.2 2000");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(tcpdump, SIGINT);
  waitpid(tcpdump, nullptr, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(freeOut, "10.77.0.9 free\n");
  EXPECT_EQ(usedOut, "10.77.0.2 in use\n");
  // An interface that is not there gives no verdict about the address.
  EXPECT_EQ(capture("ip netns exec " + a + " " + appletPath("qlv_arp") + " nosuch0 10.77.0.2 200"),
            "10.77.0.2 probe failed: nosuch0: No such device\n");
  EXPECT_GE(ms, 450);
  std::string probes = capture("tcpdump -nr " + pcap + " 'arp[6:2] = 1 and arp[24:4] = 0x0a4d0009' 2>/dev/null");
  // The first frames can meet a link that is only just up; what the tool sent is in the trace.
  EXPECT_GE(std::count(probes.begin(), probes.end(), '\n'), 1) << probes;
  std::string sent = readText(trace);
  int count = static_cast<int>(std::count(sent.begin(), sent.end(), '\n'));
  EXPECT_GE(count, 4) << sent;
  EXPECT_LE(count, 6) << sent;
  unlink(trace.c_str());
  EXPECT_NE(probes.find("who-has 10.77.0.9 tell 0.0.0.0"), std::string::npos) << probes;
  unlink(pcap.c_str());
}

TEST(SerialTests, PatternsComeBackOverAPtyLoopAndAByteFlippingPeerFails) {
  if (geteuid() != 0) GTEST_SKIP() << "the sandbox tree is made as root here";
  SandboxDevice dev;
  std::string tty = dev.host("/dev/ttyAMA2");
  std::string peer = dev.host("/dev/peer");
  // The peer side echoes (a loop-back plug), or flips one bit of every byte.
  struct Case {
    const char* peerCommand;
    const char* verdict;
  };
  for (Case c : {Case{"EXEC:cat", "successful\n"}, Case{"flip", "failed\n"}}) {
    SCOPED_TRACE(c.verdict);
    std::string peerCommand = c.peerCommand;
    if (peerCommand == "flip") {
      writeText(dev.host("/flip.py"),
                "import os\nwhile True:\n    b = os.read(0, 64)\n    if not b: break\n"
                "    os.write(1, bytes(x ^ 1 for x in b))\n");
      peerCommand = "EXEC:'python3 " + dev.host("/flip.py") + "'";
    }
    std::string cmd = "socat PTY,link=" + tty + ",raw,echo=0 " + peerCommand + " >/dev/null 2>&1 & echo $!";
    int socat = std::atoi(capture(cmd).c_str());
    Background guard{socat};
    for (int i = 0; i < 100 && access(tty.c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::string out = capture("MQT_ROOT=" + dev.root() + " " + appletPath("test_rs232") + " 2>&1");
    kill(socat, SIGTERM);
    EXPECT_EQ(out.substr(out.size() >= 11 ? out.size() - std::string(c.verdict).size() : 0), c.verdict) << out;
    unlink(tty.c_str());
    // The RS-485 port the same way (a pty has no RTS line: the direction switch is a no-op).
    std::string tty485 = dev.host("/dev/ttyAMA1");
    socat = std::atoi(
        capture("socat PTY,link=" + tty485 + ",raw,echo=0 " + peerCommand + " >/dev/null 2>&1 & echo $!").c_str());
    for (int i = 0; i < 100 && access(tty485.c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    out = capture("MQT_ROOT=" + dev.root() + " " + appletPath("test_rs485") + " -v 2>&1");
    kill(socat, SIGTERM);
    EXPECT_NE(out.find(std::string(c.verdict)), std::string::npos) << out;
    EXPECT_NE(out.find("PATTERN [0xA5] => RECV [      10]: "), std::string::npos) << out;
    unlink(tty485.c_str());
  }
  (void)peer;
}

TEST(SerialTests, CameraBlockAnswersGiveModelResolutionAndVersion) {
  if (geteuid() != 0) GTEST_SKIP() << "the sandbox tree is made as root here";
  SandboxDevice dev;
  std::string tty = dev.host("/dev/ttyAMA2");
  // The camera block: answers each 10-byte request; byte 6 is the answer to its command.
  writeText(dev.host("/cam.py"),
            "import os\nanswers = {0xE0: 0x16, 0x5C: 0x01, 0xE3: 0x42}\nbuf = b''\nwhile True:\n"
            "    b = os.read(0, 64)\n    if not b: break\n    buf += b\n    while len(buf) >= 10:\n"
            "        req, buf = buf[:10], buf[10:]\n        r = bytearray(10)\n        r[0] = 0xFF\n"
            "        r[1] = req[1]\n        r[6] = answers.get(req[1], 0)\n        os.write(1, bytes(r))\n");
  int socat = std::atoi(capture("socat PTY,link=" + tty + ",raw,echo=0 EXEC:'python3 " + dev.host("/cam.py") +
                                "' >/dev/null 2>&1 & echo $!")
                            .c_str());
  Background guard{socat};
  for (int i = 0; i < 100 && access(tty.c_str(), F_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::string out = capture("MQT_ROOT=" + dev.root() + " " + appletPath("get_cb_cam_info") + " 2>&1");
  kill(socat, SIGTERM);
  EXPECT_EQ(out, "VERSION=42\nMODEL=1.3M Panasonic\nRESOLUTION=1280x1024\n");
}

TEST(AudioBridge, HeaderLengthsAreCheckedWithoutWrapping) {
  struct Case {
    uint32_t header, data;
    int want;
  };
  for (Case c : {Case{16, 0, 0}, Case{16, 102384, 0}, Case{16, 102385, -2}, Case{15, 0, -1}, Case{0, 16, -1},
                 Case{16, 0xFFFFFFF8u, -2}, Case{0xFFFFFFF0u, 0x20, -2}}) {
    uint8_t h[16] = {};
    std::memcpy(h + 8, &c.header, 4);
    std::memcpy(h + 12, &c.data, 4);
    uint32_t hl, dl;
    EXPECT_EQ(mqt::checkBridgeHeader(h, &hl, &dl), c.want) << c.header << "+" << c.data;
  }
}

TEST(AudioBridge, TheQueueCutsToItsSlotAndDropsTheOldestWhenFull) {
  auto* q = new mqt::DecoderQueue;
  std::vector<uint8_t> big(1500, 7), out;
  q->push(big.data(), big.size());
  ASSERT_TRUE(q->pop(&out));
  EXPECT_EQ(out.size(), 1000u);
  for (int i = 0; i < 301; ++i) {
    uint8_t v = static_cast<uint8_t>(i);
    q->push(&v, 1);
  }
  ASSERT_TRUE(q->pop(&out));
  EXPECT_EQ(out[0], 1) << "slot 0 was overwritten";
  int n = 1;
  while (q->pop(&out)) ++n;
  EXPECT_EQ(n, 300);
  delete q;
}

// Sends one bridge message.
void sendMessage(int s, const char* command, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> m(16 + data.size(), 0);
  std::memcpy(m.data() + 4, command, 4);
  uint32_t hl = 16, dl = static_cast<uint32_t>(data.size());
  std::memcpy(m.data() + 8, &hl, 4);
  std::memcpy(m.data() + 12, &dl, 4);
  if (!data.empty()) std::memcpy(m.data() + 16, data.data(), data.size());
  ASSERT_EQ(send(s, m.data(), m.size(), MSG_NOSIGNAL), static_cast<ssize_t>(m.size()));
}

// Waits (bounded) for the bridge's "listening on 127.0.0.1:<port>" line in its log, then connects.
void connectToBridge(const std::string& log, int& s) {
  int port = 0;
  for (int i = 0; i < 200 && port == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string text = readText(log);
    auto at = text.find("listening on 127.0.0.1:");
    if (at != std::string::npos) port = std::atoi(text.c_str() + at + 23);
  }
  ASSERT_GT(port, 0) << readText(log);
  s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
}

TEST(AudioBridge, EncodedFramesFromTheBridgeDecodeWithFfmpegToTheSourceTone) {
  SandboxDevice dev;
  // The "microphone": 1 kHz at 8000 Hz, made by ffmpeg.
  ASSERT_EQ(sh("ffmpeg -v error -f lavfi -i sine=frequency=1000:sample_rate=8000 -t 2 -f s16le -ac 1 " +
               dev.host("/dev/sim/audio_in.pcm")),
            0);
  std::string log = dev.host("/bridge.log");
  int pid = std::atoi(
      capture("MQT_ROOT=" + dev.root() + " " + appletPath("test_audio") + " 0 >" + log + " 2>&1 & echo $!").c_str());
  Background guard{pid};
  int s = -1;
  ASSERT_NO_FATAL_FAILURE(connectToBridge(log, s));
  std::vector<uint8_t> params(24, 0);
  uint32_t v[6] = {mqt::PT_G711U, 8000, 1, 20, 100, 100};
  std::memcpy(params.data(), v, 24);
  sendMessage(s, "ADCN", params);
  // Collect one second of "ADNP" frames.
  std::vector<uint8_t> stream, g711;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (g711.size() < 8000 && std::chrono::steady_clock::now() < until) {
    uint8_t buf[4096];
    pollfd p{s, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = recv(s, buf, sizeof buf, 0);
    if (n <= 0) break;
    stream.insert(stream.end(), buf, buf + n);
    while (stream.size() >= 16) {
      uint32_t hl, dl;
      std::memcpy(&hl, stream.data() + 8, 4);
      std::memcpy(&dl, stream.data() + 12, 4);
      if (stream.size() < hl + dl) break;
      ASSERT_EQ(std::memcmp(stream.data() + 4, "ADNP", 4), 0);
      // Each frame: the kit's 4-byte header, then the G.711 bytes.
      g711.insert(g711.end(), stream.begin() + hl + 4, stream.begin() + hl + dl);
      stream.erase(stream.begin(), stream.begin() + hl + dl);
    }
  }
  sendMessage(s, "ADDC", {});
  close(s);
  // Let the bridge act on the disconnect before it is told to end.
  for (int i = 0; i < 250 && readText(log).find("STOP AUDIO") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  for (int i = 0; i < 100 && readText(log).find("test_audio end") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_GE(g711.size(), 8000u) << readText(log);
  writeFile(dev.host("/got.ulaw"), g711);
  ASSERT_EQ(
      sh("ffmpeg -v error -f mulaw -ar 8000 -ac 1 -i " + dev.host("/got.ulaw") + " -f s16le " + dev.host("/got.pcm")),
      0);
  Bytes pcm = readFile(dev.host("/got.pcm"));
  ASSERT_GE(pcm.size(), 16000u);
  // Zero crossings of one second: a 1 kHz tone crosses 2000 times.
  int crossings = 0;
  int16_t prev = 0;
  double energy = 0;
  for (size_t i = 0; i + 1 < 16000; i += 2) {
    int16_t x = static_cast<int16_t>(bytes::load16(reinterpret_cast<const uint8_t*>(pcm.data()) + i));
    if ((x >= 0) != (prev >= 0)) ++crossings;
    energy += static_cast<double>(x) * x;
    prev = x;
  }
  EXPECT_NEAR(crossings, 2000, 40);
  EXPECT_GT(std::sqrt(energy / 8000), 2000) << "the tone (ffmpeg's sine has an RMS of 2896), not silence";
  EXPECT_NE(readText(log).find("START ENCODE AUDIO 20, 8000 vol[20, 100, 100]"), std::string::npos);
  EXPECT_NE(readText(log).find("STOP AUDIO"), std::string::npos);
}

TEST(AudioBridge, AnOversizedMessageEndsTheBridge) {
  SandboxDevice dev;
  std::string log = dev.host("/bridge.log");
  int pid = std::atoi(
      capture("MQT_ROOT=" + dev.root() + " " + appletPath("test_audio") + " 0 >" + log + " 2>&1 & echo $!").c_str());
  Background guard{pid};
  int s = -1;
  ASSERT_NO_FATAL_FAILURE(connectToBridge(log, s));
  uint8_t h[16] = {};
  std::memcpy(h + 4, "ADPN", 4);
  uint32_t hl = 16, dl = 102385;
  std::memcpy(h + 8, &hl, 4);
  std::memcpy(h + 12, &dl, 4);
  send(s, h, 16, MSG_NOSIGNAL);
  bool ended = false;
  for (int i = 0; i < 300 && !ended; ++i) {
    // Started through a shell, so not our child: gone once kill(0) fails.
    ended = kill(pid, 0) != 0;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close(s);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  EXPECT_TRUE(ended);
  EXPECT_NE(readText(log).find("recv size(102401) is exeed RECV_BUFFER_SIZE(102400)"), std::string::npos)
      << readText(log);
}

}  // namespace

namespace {

TEST(SendWatchdog, HardwareModeKicksEachPeriodAndWritesTheMagicCloseOnSigterm) {
  SandboxDevice dev;
  std::string log = dev.host("/wd.out");
  int pid = std::atoi(
      capture("MQT_ROOT=" + dev.root() + " " + appletPath("test_send_watchdog") + " -h 1 >" + log + " 2>&1 & echo $!")
          .c_str());
  Background guard{pid};
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  kill(pid, SIGTERM);
  for (int i = 0; i < 300 && kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_NE(kill(pid, 0), 0) << "ended on SIGTERM";
  EXPECT_EQ(readText(log).rfind("watchdog [1, 1]\n", 0), 0u) << readText(log);
  devplat::WatchdogLog dog = devplat::readWatchdogLog(dev.host("/dev/sim/watchdog.log"));
  EXPECT_TRUE(dog.opened);
  EXPECT_GE(dog.kicks.size(), 3u);  // at 0, 1 and 2 s, then the "V"
  EXPECT_LE(dog.kicks.size(), 5u);
  EXPECT_TRUE(dog.magicClosed);
}

}  // namespace

namespace {

TEST(Builds, EachExecutablePrintsItsBannerWithTheBuildStampAndItsApplets) {
  struct Case {
    const char* build;
    size_t applets;
    bool factoryDefault;
  };
  for (Case c :
       {Case{"mqttool-kirvan", 23, false}, Case{"mqttool-tuva", 23, false}, Case{"mqttool-tuva-fd", 24, true}}) {
    SCOPED_TRACE(c.build);
    std::string out = capture(toolPath(c.build));
    const std::string head = "MQT ver. 1.0.0 (", tail = ") multi-call binary\n";
    ASSERT_EQ(out.rfind(head, 0), 0u) << out;
    std::string stamp = out.substr(head.size(), 21);  // 2026.12.19-05:42+0000
    const std::string shape = "dddd.dd.dd-dd:dd+0000";
    for (size_t i = 0; i < shape.size(); ++i)
      EXPECT_TRUE(shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(stamp[i])) != 0 : stamp[i] == shape[i])
          << stamp;
    EXPECT_EQ(out.compare(head.size() + 21, tail.size(), tail), 0) << out;
    std::string list = out.substr(out.find("currently defined functions:\n") + 29);
    EXPECT_EQ(static_cast<size_t>(std::count(list.begin(), list.end(), ',')) + 1, c.applets) << list;
    EXPECT_EQ(list.find("xupgrade, xfactorydefault, ") != std::string::npos, c.factoryDefault);
    // Every applet link beside the build starts its applet.
    std::string links = std::string(std::getenv("ZPT_PROGRAM_DIR") ? std::getenv("ZPT_PROGRAM_DIR") : ".") +
                        "/../device-tool/" + c.build + "/";
    EXPECT_NE(capture(links + "xupgrade -h").find("'xupgrade' usage"), std::string::npos);
    EXPECT_EQ(std::filesystem::exists(links + "xfactorydefault"), c.factoryDefault);
  }
}

}  // namespace
