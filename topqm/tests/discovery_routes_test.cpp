// Searches that must leave by every adapter, whatever the routing table says, and IPv6
// link-local answers that keep the interface they were heard on.
#include <arpa/inet.h>
#include <net/if.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "testing/netns_pair.h"
#include "topqm/ipv6_interfaces.h"
#include "topqm/testing/poll_host.h"
#include "topqm/testing/responder.h"
#include "topqm/topqm_codes.h"

namespace topqm {
namespace {

using namespace std::chrono_literals;
using topq::testing::PollHost;
using zpt::test::ChildProcess;
using zpt::test::NetnsLayout;
using zpt::test::NetnsPair;

std::string addressText(const std::array<std::uint8_t, 4>& a) {
  char text[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, a.data(), text, sizeof text);
  return text;
}

class DiscoveryRoutes : public ::testing::Test {
 protected:
  bool make(NetnsLayout layout) {
    std::string why;
    pair_ = NetnsPair::create(why, layout);
    if (!pair_) {
      why_ = why;
      return false;
    }
    return pair_->enterPc();
  }
  std::unique_ptr<ChildProcess> startDevice(const std::string& ns, std::vector<std::string> args) {
    return topq::testing::startResponder(*pair_, ns, std::move(args));
  }
  // Searches until `count` answers came or a few seconds passed; every search must go out.
  std::set<std::string> searchFor(std::size_t count, std::vector<unsigned> ipv6 = {}) {
    PollHost host;
    DiscoveryModule module(host, std::move(ipv6));
    std::set<std::string> found;
    for (int attempt = 0; attempt < 6 && found.size() < count; ++attempt) {
      EXPECT_EQ(module.search(0xFF), TOPQ_OK);
      host.runUntil(module, count, 500ms);
      for (const auto& r : host.records) found.insert(addressText(r.ipv4) + " " + r.serverName);
    }
    return found;
  }
  std::unique_ptr<NetnsPair> pair_;
  std::string why_;
};

#define SKIP_WITHOUT_NAMESPACES(layout) \
  if (!make(layout)) GTEST_SKIP() << why_

TEST_F(DiscoveryRoutes, APcWithoutADefaultRouteFindsTheDevice) {
  SKIP_WITHOUT_NAMESPACES((NetnsLayout{.defaultRoutes = false}));
  auto device = startDevice(pair_->device(), {"--name", "yard"});
  const auto found = searchFor(1);
  EXPECT_EQ(found, (std::set<std::string>{"10.200.0.2 yard-000"})) << device->output();
}

TEST_F(DiscoveryRoutes, DevicesOnBothAdaptersAreFoundAlsoBehindTheOneWithoutAGateway) {
  SKIP_WITHOUT_NAMESPACES((NetnsLayout{.defaultRoutes = true, .secondLink = true}));
  auto first = startDevice(pair_->device(), {"--name", "gate"});
  auto second = startDevice(pair_->device2(), {"--name", "lonely"});
  const auto found = searchFor(2);
  EXPECT_EQ(found, (std::set<std::string>{"10.200.0.2 gate-000", "10.201.0.2 lonely-000"}))
      << first->output() << second->output();
}

TEST_F(DiscoveryRoutes, ASearchThatLeavesNowhereIsAFailureNotAnEmptyList) {
  SKIP_WITHOUT_NAMESPACES((NetnsLayout{.defaultRoutes = false}));
  // The only adapter is down and there is no route: nothing can be sent.
  ASSERT_EQ(pair_->shell(pair_->pc(), "ip link set vpc down"), 0);
  PollHost host;
  DiscoveryModule module(host, {});
  EXPECT_EQ(module.search(0xFF), 10051 - 10000);  // network unreachable
}

TEST_F(DiscoveryRoutes, ALinkLocalAnswerKeepsItsInterfaceAndIsReachedByItsText) {
  SKIP_WITHOUT_NAMESPACES((NetnsLayout{.defaultRoutes = false}));
  auto device = startDevice(pair_->device(), {"--ipv6", "--name", "six"});
  const unsigned vpc = if_nametoindex(NetnsPair::kPcInterface);
  PollHost host;
  DiscoveryModule module(host, listIpv6Interfaces());
  ASSERT_EQ(module.search(0xFF), TOPQ_OK);
  host.runUntil(module, 2, 3s);
  const topq::TopqNotifyRecord* six = nullptr;
  for (const auto& r : host.records)
    if (r.ipv4 == std::array<std::uint8_t, 4>{}) six = &r;
  ASSERT_NE(six, nullptr) << device->output();
  EXPECT_EQ(six->ipv6Scope, vpc);
  EXPECT_EQ(topq::TopqNotifyRecord::decode(six->encode()).ipv6Scope, vpc);

  // The text a caller gets, "fe80::...%vpc", is enough to reach the device again.
  const std::string text = pair_->deviceLinkLocal() + "%" + NetnsPair::kPcInterface;
  host.records.clear();
  ASSERT_EQ(module.remoteScan(text.c_str(), 32155), TOPQ_OK);
  host.runUntil(module, 1, 3s);
  ASSERT_EQ(host.records.size(), 1u) << device->output();
  EXPECT_EQ(host.records[0].serverName, "six-000");
  EXPECT_EQ(host.records[0].ipv6Scope, vpc);
}

}  // namespace
}  // namespace topqm
