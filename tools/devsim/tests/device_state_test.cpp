// What a client's commands change in the simulated device and how it keeps talk-back: camera
// controls logged with channel, control id and value bytes; the clock (0x4000), the outputs
// (0x3000) and "DOUT" in the exit line; uploads kept whole, their voice frames' data apart, and
// frames whose header is wrong counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes/little_endian.h"
#include "netsource/netlib/login_request.h"
#include "netsource/netlib/monotonic_clock.h"
#include "netsource/netlib/session_result.h"
#include "netsource/netlib/stream_session.h"
#include "testing/commands.h"
#include "testing/devsim.h"
#include "testing/temp_dir.h"
#include "testing/test_files.h"

using namespace zpt::test;

namespace {

std::unique_ptr<netlib::StreamSession> LoggedIn(Devsim& sim, std::uint8_t flags) {
  auto s = netlib::StreamSession::create("127.0.0.1", static_cast<std::uint16_t>(sim.portNumber()), 1, nullptr, "root",
                                         "wasp", flags);
  const std::uint64_t end = netlib::monotonicMillis() + 5000;
  while (netlib::monotonicMillis() < end && s->state() != netlib::kStateStreaming) {
    s->waitSocket(0, 20000);
    s->step();
  }
  return s;
}

void Flush(netlib::StreamSession& s) {
  for (int i = 0; i < 20; ++i) {
    s.waitSocket(0, 10000);
    s.step();
  }
}

int Control(netlib::StreamSession& s, std::uint16_t control, const std::vector<std::uint8_t>& value) {
  std::vector<std::uint8_t> p(4 + value.size());
  bytes::store16(p.data(), 1);
  bytes::store16(p.data() + 2, control);
  std::copy(value.begin(), value.end(), p.begin() + 4);
  return s.sendControl(netlib::fourcc("PCTL"), p.data(), p.size());
}

TEST(DevsimDeviceState, ClockOutputsAndDoutFromCommands) {
  TempDir dir("devsim-state");
  Devsim sim({"--video", "none", "--log", dir.file("log")});
  ASSERT_TRUE(sim.started());
  auto s = LoggedIn(sim, 0);
  ASSERT_EQ(s->state(), netlib::kStateStreaming);
  EXPECT_EQ(Control(*s, 0x4000, {0xDC, 0x07, 0x04, 0x0C, 0x12, 0x13, 0x1F}), 0);
  EXPECT_EQ(Control(*s, 0x3000, {0x01, 0x02, 0x08, 0x00, 0xFF}), 0);  // output 3 on
  EXPECT_EQ(Control(*s, 0x3000, {0x01, 0x02, 0x00, 0x02, 0xFF}), 0);  // output 9 on
  EXPECT_EQ(Control(*s, 0x3000, {0x01, 0x03, 0x08, 0x00, 0xFF}), 0);  // output 3 off
  std::uint8_t on[4];
  bytes::store32(on, 1);
  EXPECT_EQ(s->sendControl(netlib::fourcc("DOUT"), on, 4), 0);
  Flush(*s);
  s.reset();
  auto counts = sim.counts();
  EXPECT_EQ(counts["clock_sets"], "1");
  EXPECT_EQ(counts["clock"], "2012-04-12T18:19:31");
  EXPECT_EQ(counts["outputs"], "0x0200");
  EXPECT_EQ(counts["dout"], "1");
  const std::string log = commandOutput("grep PCTL " + dir.file("log"));
  EXPECT_NE(log.find("\"channel\":1,\"control\":16384,\"hex\":\"DC07040C12131F\""), std::string::npos) << log;
  EXPECT_NE(log.find("\"control\":12288,\"hex\":\"01020800FF\""), std::string::npos) << log;
}

TEST(DevsimDeviceState, TalkBackUploadsKeptAndFramesChecked) {
  TempDir dir("devsim-talk");
  Devsim sim({"--video", "none", "--audio", "A711", "--talkback-out", dir.file("up")});
  ASSERT_TRUE(sim.started());
  auto s = LoggedIn(sim, netlib::stream_flag::kTalkBack);
  ASSERT_EQ(s->state(), netlib::kStateStreaming);
  // Two good frames of four bytes, then a frame whose header claims more than is there.
  const std::vector<std::uint8_t> good = {0x00, 0x01, 0x02, 0x00, 1, 2, 3, 4, 0x00, 0x01, 0x02, 0x00, 5, 6, 7, 8};
  const std::vector<std::uint8_t> bad = {0x00, 0x01, 0x40, 0x00, 9, 9};
  EXPECT_EQ(s->sendAudioEx(netlib::fourcc("A711"), 1, 16, 8, good.data(), good.size()), 0);
  EXPECT_EQ(s->sendAudio(bad.data(), bad.size()), 0);
  Flush(*s);
  s.reset();
  auto counts = sim.counts();
  EXPECT_EQ(counts["uploads"], "2");
  EXPECT_EQ(counts["talkback_frames"], "2");
  EXPECT_EQ(counts["talkback_bad_frames"], "1");
  std::vector<std::uint8_t> whole = good;
  whole.insert(whole.end(), bad.begin(), bad.end());
  EXPECT_EQ(readAll(dir.file("up")), whole);
  EXPECT_EQ(readAll(dir.file("up.voice")), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(DevsimDeviceState, Mp3DeviceKeepsUploadsWithoutFrames) {
  TempDir dir("devsim-mp3");
  Devsim sim({"--video", "none", "--model", "K73M", "--talkback-out", dir.file("up")});
  auto s = LoggedIn(sim, netlib::stream_flag::kTalkBack);
  const std::vector<std::uint8_t> mp3 = {0xFF, 0xE3, 0x18, 0xC4, 0, 0, 0, 0};
  EXPECT_EQ(s->sendAudio(mp3.data(), mp3.size()), 0);
  Flush(*s);
  s.reset();
  auto counts = sim.counts();
  EXPECT_EQ(counts["talkback_frames"], "0");
  EXPECT_EQ(counts["talkback_bad_frames"], "0");
  EXPECT_EQ(counts["clock"], "none");
  EXPECT_EQ(readAll(dir.file("up")), mp3);
  EXPECT_TRUE(readAll(dir.file("up.voice")).empty());
}

}  // namespace
