// devsim --apply-settings: a client's VBIT, VRES and SFPS change the stream as a camera's would
// and stay for later logins; camera controls are counted; the exit line tells what was set.
// Without the option nothing changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes/little_endian.h"
#include "netsource/netlib/fourcc.h"
#include "netsource/netlib/monotonic_clock.h"
#include "netsource/netlib/session_result.h"
#include "netsource/netlib/stream_session.h"
#include "testing/devsim.h"

using namespace zpt::test;

namespace devsim_test {
namespace {

using namespace netlib::result;

struct Session {
  std::unique_ptr<netlib::StreamSession> s;
  int frames = 0;
  netlib::DeviceInfoBlock info;
  // Steps until n more video frames came (or 5 s passed); false when the session failed.
  bool frames_(int n) {
    const std::uint64_t end = netlib::monotonicMillis() + 5000;
    const int want = frames + n;
    while (frames < want && netlib::monotonicMillis() < end) {
      s->waitSocket(0, 20000);
      const std::uint32_t w = s->step();
      if (kindOf(w) == kVideo) ++frames;
      if (s->results().deviceInfo.width) info = s->results().deviceInfo;
      if (errorOf(w) != 0) return false;
    }
    return frames >= want;
  }
};

Session login(Devsim& sim) {
  Session out;
  out.s = netlib::StreamSession::create("127.0.0.1", static_cast<std::uint16_t>(sim.portNumber()), 1, nullptr, "root",
                                        "wasp", 1);
  return out;
}

void send32(Session& s, const char* command, std::uint32_t value) {
  std::uint8_t p[4];
  bytes::store32(p, value);
  ASSERT_GE(s.s->sendControl(netlib::fourccOf(command), p, sizeof p), 0);
}

TEST(ApplySettings, BitRateSizeAndRateStayForTheNextLoginAndTheExitLineSaysThem) {
  Devsim sim({"--fps", "25", "--audio", "none", "--apply-settings"});
  ASSERT_TRUE(sim.started());
  {
    Session a = login(sim);
    ASSERT_TRUE(a.frames_(3));
    EXPECT_EQ(a.info.width, 352);
    send32(a, "VBIT", 1500);
    send32(a, "VRES", 1);  // D1: 720 x 480
    send32(a, "SFPS", 12);
    const std::uint8_t pctl[] = {1, 0, 0x21, 0x10, 3};
    ASSERT_GE(a.s->sendControl(netlib::tag::kPctl, pctl, sizeof pctl), 0);
    EXPECT_TRUE(a.frames_(3));  // the stream goes on at the new size
    a.s->close();
  }
  Session b = login(sim);
  ASSERT_TRUE(b.frames_(2));
  EXPECT_EQ(b.info.bitrate, 1500u);
  EXPECT_EQ(b.info.width, 720);
  EXPECT_EQ(b.info.height, 480);
  EXPECT_EQ(b.info.fps, 12u);
  b.s->close();
  sim.process().terminate();
  sim.process().wait(5000);
  const auto counts = sim.counts();
  EXPECT_EQ(counts.at("pctl"), "1");
  EXPECT_EQ(counts.at("bitrate"), "1500");
  EXPECT_EQ(counts.at("width"), "720");
  EXPECT_EQ(counts.at("height"), "480");
}

TEST(ApplySettings, WithoutTheOptionOrForCodesOfNoSizeNothingChanges) {
  struct Row {
    std::vector<std::string> args;
    std::uint32_t resolution;
  };
  for (const Row& r : {Row{{}, 1}, Row{{"--apply-settings"}, 6}, Row{{"--apply-settings"}, 0x12345}}) {
    std::vector<std::string> args = {"--audio", "none", "--fps", "25"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    Devsim sim(args);
    ASSERT_TRUE(sim.started());
    {
      Session a = login(sim);
      ASSERT_TRUE(a.frames_(2));
      send32(a, "VRES", r.resolution);
      EXPECT_TRUE(a.frames_(2));
      a.s->close();
    }
    Session b = login(sim);
    ASSERT_TRUE(b.frames_(1));
    EXPECT_EQ(b.info.width, 352) << r.resolution;
    b.s->close();
    sim.process().terminate();
    sim.process().wait(5000);
    EXPECT_EQ(sim.counts().count("pctl"), r.args.empty() ? 0u : 1u);
  }
}

}  // namespace
}  // namespace devsim_test
