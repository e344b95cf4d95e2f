#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <cstdlib>

#include "win/adapter.h"

namespace {

using namespace win;

const AdapterInfo* find(const std::vector<AdapterInfo>& list, const std::string& name) {
  for (const AdapterInfo& a : list) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

TEST(Adapter, MacTextIsTwelveUpperCaseDigits) {
  AdapterInfo a;
  EXPECT_EQ(a.macText(), "");
  a.mac = {0x02, 0xab, 0x00, 0x10, 0xfe, 0x09};
  a.hasMac = true;
  EXPECT_EQ(a.macText(), "02AB0010FE09");
}

// A fresh network namespace of this test process with a veth pair in it.
class AdapterNamespaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root for a network namespace";
    if (unshare(CLONE_NEWNET) != 0) GTEST_SKIP() << "no network namespace here";
  }
  static bool run(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }
};

TEST_F(AdapterNamespaceTest, LoopbackOnlyGivesLoopbackAddress) {
  ASSERT_TRUE(run("ip link set lo up"));
  std::vector<AdapterInfo> list = listAdapters();
  const AdapterInfo* lo = find(list, "lo");
  ASSERT_NE(lo, nullptr);
  EXPECT_TRUE(lo->loopback);
  EXPECT_TRUE(lo->isVirtual);
  EXPECT_FALSE(lo->hasMac);
  ASSERT_EQ(lo->ipv4.size(), 1u);
  EXPECT_EQ(lo->ipv4[0].address, "127.0.0.1");
  EXPECT_EQ(lo->ipv4[0].netmask, "255.0.0.0");
  EXPECT_EQ(firstLocalIpv4(), "127.0.0.1");
}

TEST_F(AdapterNamespaceTest, VethPairWithAddressAndFlags) {
  ASSERT_TRUE(run("ip link add zva type veth peer name zvb"));
  ASSERT_TRUE(run("ip link set zva address 02:11:22:33:44:55"));
  ASSERT_TRUE(run("ip addr add 10.77.1.2/24 dev zva"));
  ASSERT_TRUE(run("ip addr add 10.77.2.2/16 dev zva"));
  std::vector<AdapterInfo> list = listAdapters();
  const AdapterInfo* a = find(list, "zva");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->up);
  EXPECT_EQ(firstLocalIpv4(), "127.0.0.1");  // an adapter that is down does not count

  ASSERT_TRUE(run("ip link set zva up"));
  ASSERT_TRUE(run("ip link set zvb up"));
  // Carrier on a veth pair comes up asynchronously once both ends are up.
  ASSERT_TRUE(run("for i in $(seq 100); do grep -q up /sys/class/net/zva/operstate && break; sleep 0.05; done"));
  list = listAdapters();
  a = find(list, "zva");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->up);
  EXPECT_FALSE(a->loopback);
  EXPECT_TRUE(a->isVirtual);
  EXPECT_EQ(a->macText(), "021122334455");
  ASSERT_EQ(a->ipv4.size(), 2u);
  EXPECT_EQ(a->ipv4[0].address, "10.77.1.2");
  EXPECT_EQ(a->ipv4[0].netmask, "255.255.255.0");
  EXPECT_EQ(a->ipv4[1].netmask, "255.255.0.0");
  EXPECT_GT(a->index, 0u);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1].index, list[i].index);
  EXPECT_EQ(firstLocalIpv4(), "10.77.1.2");
}

TEST_F(AdapterNamespaceTest, GatewaysOfTheRoutesThroughEachAdapter) {
  ASSERT_TRUE(run("ip link add zvc type veth peer name zvd"));
  ASSERT_TRUE(run("ip addr add 10.78.1.2/24 dev zvc && ip link set zvc up && ip link set zvd up"));
  ASSERT_TRUE(run("ip route add 10.90.0.0/16 via 10.78.1.9 dev zvc onlink"));
  ASSERT_TRUE(run("ip route add default via 10.78.1.1 dev zvc onlink"));
  const std::vector<AdapterInfo> list = listAdapters();
  const AdapterInfo* a = find(list, "zvc");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->gateways.size(), 2u);
  EXPECT_EQ(a->gateways[0], "10.78.1.1");  // the default route's first
  EXPECT_EQ(a->gateways[1], "10.78.1.9");
  const AdapterInfo* peer = find(list, "zvd");
  ASSERT_NE(peer, nullptr);
  EXPECT_TRUE(peer->gateways.empty());
}

TEST(Adapter, NameServersOfAResolverFile) {
  char path[] = "/tmp/zpt-resolv-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  const std::string text =
      "# generated\nsearch example.lan\nnameserver 10.1.2.3\nnameserver fe80::1\n"
      "nameserver   192.168.7.1  # second\nnameserverx 1.1.1.1\nnameserver 999.1.1.1\n";
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
  EXPECT_EQ(dnsServersFrom(path), (std::vector<std::string>{"10.1.2.3", "192.168.7.1"}));
  unlink(path);
  EXPECT_TRUE(dnsServersFrom("/nonexistent/resolv.conf").empty());
}

}  // namespace
