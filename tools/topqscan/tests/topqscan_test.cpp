// topqscan in a PC namespace against topqdev responders in the device namespace.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "testing/netns_pair.h"
#include "tools/topqscan/scan_line.h"

namespace {

using zpt::test::NetnsPair;
using zpt::test::programDir;

TEST(ScanLine, FieldsAndEscapedName) {
  topq::TopqNotifyRecord r;
  r.ipv4 = {10, 200, 0, 2};
  r.mac = {0x00, 0x1a, 0x2b, 0x00, 0x00, 0x0f};
  r.serverName = "Gate \"A\"\\\n";
  r.audio = 1;
  EXPECT_EQ(topqscan::scanLine(r),
            "mac=00:1A:2B:00:00:0F ip=10.200.0.2 name=\"Gate \\\"A\\\"\\\\\\x0A\" web=- stream=- audio=1");
  r.ipv4 = {};
  r.ipv6 = {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_NE(topqscan::scanLine(r).find(" ip=fe80::1 "), std::string::npos);
}

// With no adapter up (a network namespace of its own, not even loopback up) the search goes
// out nowhere: that is a failure said in words with its code, never "found=0".
TEST(Topqscan, ASearchSentOutOfNoAdapterIsAFailureInWords) {
  zpt::test::ChildProcess child({"/usr/bin/unshare", "-n", programDir() + "/topqscan", "--seconds", "0.5"}, "",
                                zpt::test::ChildProcess::Output::StdoutAndStderr);
  const int status = child.wait(15000);
  const std::string out = child.output();
  if (out.rfind("unshare:", 0) == 0) GTEST_SKIP() << out;  // no right to make a namespace
  EXPECT_EQ(status, 1) << out;
  EXPECT_EQ(out, "topqscan: search failed: network unreachable (the search could be sent out of no adapter) (51)\n");
}

class TopqscanNetns : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    pair_ = NetnsPair::create(why);
    if (!pair_) GTEST_SKIP() << why;
  }
  std::unique_ptr<zpt::test::ChildProcess> device(std::vector<std::string> args) {
    args.insert(args.begin(), programDir() + "/topqdev");
    auto child = pair_->spawn(pair_->device(), args);
    EXPECT_TRUE(child && child->waitFor("ready", 5000));
    return child;
  }
  std::string scan(std::vector<std::string> args, int& status) {
    args.insert(args.begin(), programDir() + "/topqscan");
    auto child = pair_->spawn(pair_->pc(), args);
    status = child->wait(15000);
    return child->output();
  }
  std::unique_ptr<NetnsPair> pair_;
};

TEST_F(TopqscanNetns, ListsEveryResponder) {
  auto responders = device({"--count", "3", "--name", "cam", "--audio", "0"});
  int status = -1;
  const std::string out = scan({"--seconds", "1.5"}, status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out,
            "mac=00:1A:2B:00:00:01 ip=10.200.0.2 name=\"cam-000\" web=- stream=- audio=0\n"
            "mac=00:1A:2B:00:00:02 ip=10.200.0.2 name=\"cam-001\" web=- stream=- audio=0\n"
            "mac=00:1A:2B:00:00:03 ip=10.200.0.2 name=\"cam-002\" web=- stream=- audio=0\n"
            "found=3\n");
}

TEST_F(TopqscanNetns, RemoteScanAndBadHost) {
  auto responder = device({"--port", "40001", "--name", "far"});
  int status = -1;
  std::string out = scan({"--remote", NetnsPair::kDeviceAddress, "--port", "40001", "--seconds", "1"}, status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("name=\"far-000\""), std::string::npos) << out;
  EXPECT_NE(out.find("found=1\n"), std::string::npos) << out;
  out = scan({"--remote", "no-such-host.invalid", "--seconds", "1"}, status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("host name is invalid (2005)"), std::string::npos) << out;
}

// --times: each answer's line ends with the milliseconds since the search went out, in order.
TEST_F(TopqscanNetns, TimesEndEachLineInTheOrderTheAnswersCame) {
  auto responders = device({"--count", "5", "--name", "cam"});
  int status = -1;
  const std::string out = scan({"--seconds", "1.5", "--times"}, status);
  EXPECT_EQ(status, 0) << out;
  std::istringstream in(out);
  int lines = 0;
  long last = -1;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("mac=", 0) != 0) continue;
    const auto at = line.rfind(" t_ms=");
    ASSERT_NE(at, std::string::npos) << line;
    const long ms = std::stol(line.substr(at + 6));
    EXPECT_GE(ms, last) << out;
    EXPECT_LT(ms, 1500) << out;
    last = ms;
    ++lines;
  }
  EXPECT_EQ(lines, 5) << out;
  EXPECT_NE(out.find("found=5\n"), std::string::npos) << out;
}

}  // namespace
