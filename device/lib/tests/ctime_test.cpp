#include "device/lib/ctime.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

#include "device/platform/board_sim.h"
#include "device/platform/system_clock.h"
#include "local_net.h"
#include "scratch_root.h"

namespace {

struct Board {
  devplat::BoardSimulator sim;
  devplat::ClockRecorder clock;
  Board() {
    devplat::setDeviceIo(&sim);
    devplat::setSystemClock(&clock);
  }
  ~Board() {
    devplat::setDeviceIo(nullptr);
    devplat::setSystemClock(nullptr);
  }
};

void putBe32(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

TEST(Rtc, ReadsAndSetsTheChipAndTheClock) {
  ScratchRoot root;
  Board b;
  b.sim.rtc().set({2026, 12, 19, 5, 30, 15, 6});
  int t[6];
  ASSERT_EQ(CTIME_GetRTC(t), 0);
  EXPECT_EQ(std::vector<int>(t, t + 6), (std::vector<int>{15, 30, 5, 19, 12, 2026}));
  ASSERT_EQ(CTIME_SetRTC(0, 0, 12, 1, 3, 2040), 0);  // beyond 2038: needs a 64-bit time_t
  ASSERT_EQ(b.clock.calls().size(), 1u);
  EXPECT_EQ(static_cast<long long>(b.clock.calls()[0].tv_sec), 2214216000LL);
  devplat::RtcTime chip = b.sim.rtc().get();
  EXPECT_EQ(chip.year, 2040);
  EXPECT_EQ(chip.month, 3);
  EXPECT_EQ(chip.weekday, 4);  // a Thursday
  EXPECT_EQ(CTIME_SetRTC(0, 0, 24, 1, 3, 2040), -1);
  EXPECT_EQ(CTIME_SetRTC(0, 0, 0, 1, 13, 2040), -1);
  EXPECT_EQ(b.clock.calls().size(), 1u);
}

TEST(Rtc, MissingChipFails) {
  ScratchRoot root;
  devplat::ClockRecorder clock;
  devplat::setSystemClock(&clock);
  int t[6];
  EXPECT_EQ(CTIME_GetRTC(t), -1);  // no /dev/ds1339 in the scratch root
  EXPECT_EQ(CTIME_SetRTC(0, 0, 0, 1, 1, 2026), -1);
  EXPECT_EQ(clock.calls().size(), 1u);  // the system clock was already set
  devplat::setSystemClock(nullptr);
}

TEST(Rtc, TuvaBuildFollowsCapabilitiesAndModel) {
  ScratchRoot root;
  EXPECT_STREQ(CTIME_SelectRTC(false).path, "/dev/ds1339");
  EXPECT_STREQ(CTIME_SelectRTC(true).path, "/dev/misc/hi_rtc");
  EXPECT_EQ(CTIME_SelectRTC(true).read_request, 0x801C7009ul);
  root.write("/etc/capabilities.conf", "rtc_device_supported=ds1339\n");
  EXPECT_STREQ(CTIME_SelectRTC(true).path, "/dev/misc/ds1339");
  root.write("/etc/cam_model.conf", "cam_model=QS4100\n");
  EXPECT_STREQ(CTIME_SelectRTC(true).path, "/dev/ds1339");
}

TEST(SntpReply, ZoneSummerTimeAndRange) {
  ScratchRoot root;
  Board b;
  unsigned char reply[48] = {0x24, 2};
  // 2026-12-19 00:00:00 UTC as NTP seconds, half a second.
  uint32_t unix = 1797638400u;
  putBe32(reply + 40, unix + 2208988800u);
  putBe32(reply + 44, 0x80000000u);
  ASSERT_EQ(setTime(reply, sizeof reply, 1, 45), 0);  // +9 and summer time
  ASSERT_EQ(b.clock.calls().size(), 1u);
  EXPECT_EQ(static_cast<long long>(b.clock.calls()[0].tv_sec), unix + 10 * 3600LL);
  EXPECT_NEAR(b.clock.calls()[0].tv_usec, 500000, 2);
  EXPECT_EQ(b.sim.rtc().get().hour, 10);
  EXPECT_EQ(setTime(reply, sizeof reply, 0, 56), -1);
  EXPECT_EQ(setTime(reply, sizeof reply, 0, -1), -1);
  EXPECT_EQ(setTime(reply, 47, 0, 18), -1);
  EXPECT_EQ(b.clock.calls().size(), 1u);
  // After the NTP era rolls over in 2036.
  putBe32(reply + 40, 100);
  ASSERT_EQ(setTime(reply, sizeof reply, 0, 18), 0);
  EXPECT_EQ(static_cast<long long>(b.clock.calls()[1].tv_sec), 4294967296LL - 2208988800LL + 100);
}

TEST(SntpReply, RequestLayout) {
  unsigned char req[48];
  timeval now{1797638400, 250000};
  uint64_t ts = sntp_make_request(req, now);
  EXPECT_EQ(req[0], 0x1B);
  EXPECT_EQ(req[3], 0xFA);
  EXPECT_EQ(req[5], 0x01);
  EXPECT_EQ(req[9], 0x01);
  EXPECT_EQ(ts >> 32, 1797638400u + 2208988800u);
  EXPECT_NEAR(static_cast<double>(ts & 0xFFFFFFFF) / 4294967296.0, 0.25, 1e-6);
}

// chronyd in the foreground on the scratch tree's chrony.conf (in `dir`), its output dropped.
pid_t startChronyd(const std::string& dir) {
  pid_t pid = fork();
  if (pid == 0) {
    std::string conf = dir + "/chrony.conf";
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execlp("chronyd", "chronyd", "-x", "-d", "-u", "root", "-f", conf.c_str(), nullptr);
    _exit(127);
  }
  return pid;
}

// A server that answers every request first with packets that must not be taken.
TEST(SntpExchange, TakesOnlyAWholeMatchingServerReply) {
  ScratchRoot root;
  Board b;
  unsigned short port = 0;
  int srv = bindLoopbackUdp(port);
  ASSERT_GE(srv, 0);
  std::atomic<int> requests{0};
  std::thread server([&] {
    unsigned char req[128];
    sockaddr_in from{};
    socklen_t fl = sizeof from;
    ssize_t n = recvfrom(srv, req, sizeof req, 0, reinterpret_cast<sockaddr*>(&from), &fl);
    if (n != 48) return;
    ++requests;
    auto reply = [&](unsigned char first, unsigned char stratum, bool echo, size_t size, uint32_t secs) {
      unsigned char r[64] = {first, stratum};
      if (echo) std::memcpy(r + 24, req + 40, 8);
      putBe32(r + 40, secs);
      sendto(srv, r, size, 0, reinterpret_cast<sockaddr*>(&from), fl);
    };
    uint32_t good = 3900000000u;
    reply(0x1C, 2, true, 47, 1);     // too short
    reply(0x1B, 2, true, 48, 2);     // client mode
    reply(0x1C, 0, true, 48, 3);     // stratum 0 (kiss of death)
    reply(0xDC, 2, true, 48, 4);     // leap alarm: not synchronised
    reply(0x1C, 2, false, 48, 5);    // does not echo our time
    reply(0x1C, 2, true, 48, good);  // the answer
  });
  std::string name = "127.0.0.1:" + std::to_string(port);
  EXPECT_EQ(sntp_sync(name.c_str(), 0, 18), 0);
  server.join();
  close(srv);
  ASSERT_EQ(b.clock.calls().size(), 1u);
  EXPECT_EQ(static_cast<long long>(b.clock.calls()[0].tv_sec), 3900000000LL - 2208988800LL);
  EXPECT_EQ(sntp_sync(name.c_str(), 0, 99), -1);
  EXPECT_EQ(sntp_sync("no-such-host.invalid", 0, 18), -1);
}

// A real time server on loopback: chronyd serving its local clock (-x: it never sets it) on a
// port of its own.
TEST(SntpExchange, AgreesWithChronydOnLoopback) {
  if (geteuid() != 0 || std::system("command -v chronyd >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs root and chronyd";
  ScratchRoot root;
  Board b;
  unsigned short port = 0;
  close(bindLoopbackUdp(port));
  std::string dir = root.dir();
  root.write("/chrony.conf", "port " + std::to_string(port) +
                                 "\nbindaddress 127.0.0.1\nallow 127.0.0.1\n"
                                 "local stratum 8\ncmdport 0\npidfile " +
                                 dir + "/chronyd.pid\ndriftfile " + dir + "/drift\n");
  std::string tshark = dir + "/tshark.txt";
  bool haveTshark = std::system("command -v tshark >/dev/null 2>&1") == 0;
  pid_t cap = -1;
  if (haveTshark) {
    cap = fork();
    if (cap == 0) {
      std::string filter = "udp dst port " + std::to_string(port);
      std::string decode = "udp.port==" + std::to_string(port) + ",ntp";
      freopen(tshark.c_str(), "w", stdout);
      freopen((tshark + ".err").c_str(), "w", stderr);
      execlp("tshark", "tshark", "-i", "lo", "-f", filter.c_str(), "-d", decode.c_str(), "-c", "1", "-a", "duration:20",
             "-T", "fields", "-e", "ntp.flags.li", "-e", "ntp.flags.vn", "-e", "ntp.flags.mode", "-e", "ntp.stratum",
             "-e", "udp.length", nullptr);
      _exit(127);
    }
  }
  pid_t chrony = startChronyd(dir);
  // tshark says on its error output when it captures; chronyd is late at worst (we resend).
  for (int i = 0; haveTshark && i < 200 && root.read("/tshark.txt.err").find("Capturing on") == std::string::npos; ++i)
    usleep(50000);
  usleep(300000);
  int rc = sntp_sync(("127.0.0.1:" + std::to_string(port)).c_str(), 0, 18);
  timeval host;
  gettimeofday(&host, nullptr);
  kill(chrony, SIGTERM);
  waitpid(chrony, nullptr, 0);
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(b.clock.calls().size(), 1u);
  timeval set = b.clock.calls()[0];
  double diff = (host.tv_sec - set.tv_sec) + (host.tv_usec - set.tv_usec) / 1e6;
  EXPECT_GE(diff, -0.005);  // served from the clock we compare with, just before
  EXPECT_LT(diff, 0.050);
  if (cap > 0) {
    int status = 0;
    for (int i = 0; i < 100 && waitpid(cap, &status, WNOHANG) == 0; ++i) usleep(100000);
    kill(cap, SIGKILL);
    waitpid(cap, nullptr, WNOHANG);
    std::string fields = root.read("/tshark.txt");
    EXPECT_EQ(fields, "0\t3\t3\t0\t56\n");  // LI 0, version 3, client, 48-byte payload
  }
}

// The standard port inside a network namespace of the test's own: chronyd on 127.0.0.1:123,
// asked by us and by ntpsec's sntp (which knows no other port). Our time must match sntp's
// reading of the same server within a few milliseconds.
// Records the value set and the host's time at that moment, so the offset set is exact however
// late the call comes.
struct StampingClock : devplat::SystemClock {
  int set(const timeval& tv) override {
    gettimeofday(&at, nullptr);
    value = tv;
    ++calls;
    return 0;
  }
  timeval value{}, at{};
  int calls = 0;
};

TEST(SntpExchange, AgreesWithTheSntpToolInAPrivateNetwork) {
  if (geteuid() != 0 || std::system("command -v chronyd >/dev/null 2>&1 && command -v sntp >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs root, chronyd and sntp";
  ScratchRoot root;
  std::string dir = root.dir();
  root.write("/chrony.conf", "bindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 8\ncmdport 0\npidfile " + dir +
                                 "/chronyd.pid\ndriftfile " + dir + "/drift\n");
  std::string report = dir + "/report.txt";
  pid_t pid = fork();
  if (pid == 0) {
    if (!enterPrivateLoopbackNetwork()) _exit(10);
    pid_t chrony = startChronyd(dir);
    usleep(800000);
    StampingClock clock;
    devplat::setSystemClock(&clock);
    devplat::BoardSimulator sim;
    devplat::setDeviceIo(&sim);
    int rc = sntp_sync("127.0.0.1", 0, 18);
    FILE* tool = popen("sntp -t 3 127.0.0.1 2>/dev/null", "r");
    char line[512] = "";
    std::string out;
    while (tool && std::fgets(line, sizeof line, tool)) out += line;
    if (tool) pclose(tool);
    kill(chrony, SIGTERM);
    waitpid(chrony, nullptr, 0);
    FILE* r = std::fopen(report.c_str(), "w");
    std::fprintf(r, "rc=%d sets=%d\n%s", rc, clock.calls, out.c_str());
    std::fclose(r);
    if (rc != 0 || clock.calls != 1) _exit(12);
    // sntp prints "<date> <time> (<zone>) <offset> +/- <error> <server> s<stratum> ...".
    double offset = 0;
    size_t zone = out.find(')');
    size_t at = zone == std::string::npos ? zone : out.find_first_of("+-", zone);
    if (at == std::string::npos || std::sscanf(out.c_str() + at, "%lf", &offset) != 1) _exit(13);
    // Both against the same host clock, so both near 0; the bound leaves room for a loaded
    // machine while any conversion fault (epoch, fraction) is far outside it.
    const double ours = (clock.value.tv_sec - clock.at.tv_sec) + (clock.value.tv_usec - clock.at.tv_usec) / 1e6;
    if (std::fabs(offset) > 0.05 || std::fabs(ours - offset) > 0.05) _exit(14);
    _exit(0);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << root.read("/report.txt");
}

TEST(TimeOuts, ElapsedAndCheck) {
  timeval start{1, 900000}, early{2, 100000}, late{3, 0}, before{1, 0};
  EXPECT_EQ(CTIME_CheckTimeoutAt(&start, &early, 300), -1);
  EXPECT_EQ(CTIME_CheckTimeoutAt(&start, &late, 300), 0);
  EXPECT_EQ(CTIME_CheckTimeoutAt(&start, &before, 300), 0);
  timeval now;
  CTIME_GetNow(&now);
  EXPECT_EQ(CTIME_CheckTimeout(&now, 10000), -1);
  usleep(20000);
  EXPECT_GE(CTIME_GetElapsed(&now), 20000);
  EXPECT_EQ(CTIME_CheckTimeout(&now, 10), 0);
}

}  // namespace
