// The discovery module against a device socket on loopback: remote scans and answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/loopback_udp.h"
#include "topqm/testing/poll_host.h"
#include "topqm/testing/reply_builder.h"
#include "topqm/topqm_codes.h"

namespace topqm {
namespace {

using namespace std::chrono_literals;
using topq::testing::PollHost;

// Ephemeral ports everywhere so that tests run side by side.
DiscoveryConfig loopbackConfig() {
  DiscoveryConfig c;
  c.clientPortV4 = 0;
  c.clientPortV6 = 0;
  c.searchMilliseconds = 1500;
  return c;
}

// A device socket on 127.0.0.1 that answers the next request it gets.
class LoopbackDevice {
 public:
  LoopbackDevice() {
    fd_ = zpt::test::bindLoopbackUdp(port_);
    timeval tv{2, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  ~LoopbackDevice() { close(fd_); }
  int port() const { return port_; }
  // Reads one request and sends the answers back to its sender; returns the request.
  std::vector<std::uint8_t> answer(const std::vector<std::vector<std::uint8_t>>& replies) {
    std::uint8_t buf[64];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n <= 0) return {};
    for (const auto& r : replies) sendto(fd_, r.data(), r.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    return {buf, buf + n};
  }

 private:
  int fd_ = -1;
  unsigned short port_ = 0;
};

TEST(DiscoveryLoopback, RemoteScanSendsRequestAndReportsAnswer) {
  PollHost host;
  DiscoveryModule module(host, {}, loopbackConfig());
  LoopbackDevice device;
  ASSERT_EQ(module.remoteScan("127.0.0.1", device.port()), TOPQ_OK);
  EXPECT_TRUE(host.timerArmed());
  topq::testing::ReplyBuilder b;
  b.server = "remote";
  b.addAudio(1);
  auto kind6 = b.build();
  kind6[7] = 6;
  const auto request = device.answer({kind6, b.build()});
  EXPECT_EQ(request, (std::vector<std::uint8_t>{'A', 'D', 'C', 'T', 2, 9, 0, 0x83, 0xFF}));
  host.runUntil(module, 1, 2s);
  host.runFor(module, 100ms);  // nothing more: the kind-6 answer is dropped
  ASSERT_EQ(host.records.size(), 1u);
  EXPECT_EQ(host.records[0].serverName, "remote");
  EXPECT_EQ(host.records[0].ipv4, (std::array<std::uint8_t, 4>{127, 0, 0, 1}));
  EXPECT_EQ(host.records[0].audio, 1u);
}

TEST(DiscoveryLoopback, UnusableHostsGive2005AndOpenNothing) {
  PollHost host;
  DiscoveryModule module(host, {}, loopbackConfig());
  EXPECT_EQ(module.remoteScan("no-such-host.invalid", 32154), TOPQ_ERR_BAD_HOST);
  EXPECT_EQ(module.remoteScan("", 32154), TOPQ_ERR_BAD_HOST);
  EXPECT_EQ(module.remoteScan(nullptr, 32154), TOPQ_ERR_BAD_HOST);
  EXPECT_EQ(module.remoteScan("127.0.0.1", 70000), TOPQ_ERR_BAD_HOST);
  EXPECT_LT(module.socketV4(), 0);
  EXPECT_LT(module.socketV6(), 0);
  EXPECT_FALSE(host.timerArmed());
}

TEST(DiscoveryLoopback, TimerClosesSocketsAndLaterAnswersAreLost) {
  PollHost host;
  auto config = loopbackConfig();
  config.searchMilliseconds = 200;
  DiscoveryModule module(host, {}, config);
  LoopbackDevice device;
  ASSERT_EQ(module.remoteScan("127.0.0.1", device.port()), TOPQ_OK);
  device.answer({});
  host.runFor(module, 400ms);
  EXPECT_LT(module.socketV4(), 0);
  EXPECT_LT(module.socketV6(), 0);
  EXPECT_FALSE(host.timerArmed());
  EXPECT_TRUE(host.records.empty());
}

TEST(DiscoveryLoopback, BothSocketsFailingReportsTheSocketError) {
  PollHost host;
  host.failWatch = true;  // the window cannot take socket messages
  DiscoveryModule module(host, {}, loopbackConfig());
  const int rc = module.search(0xFF);
  EXPECT_NE(rc, TOPQ_OK);
  EXPECT_GT(rc, 0);
  EXPECT_LT(module.socketV4(), 0);
  EXPECT_LT(module.socketV6(), 0);
}

TEST(DiscoveryLoopback, Ipv6SocketIsIpv6Only) {
  PollHost host;
  DiscoveryModule module(host, {}, loopbackConfig());
  LoopbackDevice device;
  ASSERT_EQ(module.remoteScan("127.0.0.1", device.port()), TOPQ_OK);
  if (module.socketV6() < 0) GTEST_SKIP() << "no IPv6 here";
  int only = 0;
  socklen_t len = sizeof only;
  ASSERT_EQ(getsockopt(module.socketV6(), IPPROTO_IPV6, IPV6_V6ONLY, &only, &len), 0);
  EXPECT_EQ(only, 1);
}

}  // namespace
}  // namespace topqm
