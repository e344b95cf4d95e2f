#include <gtest/gtest.h>

#include <ctime>

#include "debug/udp_printf.h"
#include "listener.h"
#include "win/adapter.h"
#include "win/process.h"

namespace {

std::string stamp(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d, %H:%M:%S", &tm);
  return buf;
}

TEST(UdpPrintf, LineFormOneDatagramPerCall) {
  Listener listener;
  std::time_t before = std::time(nullptr);
  ASSERT_EQ(udp_printf("127.0.0.1", "cam %d: %s", 3, "lost frames"), 0);
  std::time_t after = std::time(nullptr);
  std::optional<std::string> line = listener.receive();
  ASSERT_TRUE(line.has_value());
  std::string tail = std::string(", ") + debugline::localAddressText() + ", cam 3: lost frames";
  bool matches = false;
  for (std::time_t t = before; t <= after; ++t) matches |= *line == stamp(t) + tail;
  EXPECT_TRUE(matches) << *line;
  EXPECT_EQ(std::string(debugline::localAddressText()), win::firstLocalIpv4());

  for (int i = 0; i < 3; ++i) ASSERT_EQ(udp_printf("localhost", "n=%d", i), 0);
  for (int i = 0; i < 3; ++i) {
    std::optional<std::string> next = listener.receive();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(messageOf(*next), "n=" + std::to_string(i));
  }
  EXPECT_FALSE(listener.receive(100).has_value());
}

TEST(UdpPrintf, LongMessagesWholeUpToTheCap) {
  Listener listener;
  std::string six(600, 'x');
  ASSERT_EQ(udp_printf("127.0.0.1", "%s", six.c_str()), 0);
  std::optional<std::string> line = listener.receive();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(messageOf(*line), six);

  std::string huge(20000, 'y');
  ASSERT_EQ(udp_printf("127.0.0.1", "%s", huge.c_str()), 0);
  line = listener.receive();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->size(), debugline::kMaxLine);
  EXPECT_EQ(messageOf(*line), std::string(debugline::kMaxLine - (line->size() - messageOf(*line).size()), 'y'));
}

TEST(UdpPrintf, FailuresGiveMinusOneAndSendNothing) {
  Listener listener;
  EXPECT_EQ(udp_printf("no-such-host.invalid", "x"), -1);
  EXPECT_EQ(udp_printf("", "x"), -1);
  EXPECT_EQ(udp_printf(nullptr, "x"), -1);
  // A broadcast address without the broadcast option: the connection is refused.
  EXPECT_EQ(udp_printf("255.255.255.255", "x"), -1);
  EXPECT_FALSE(listener.receive(200).has_value());
}

TEST(UdpPrintf, PortSetting) {
  unsetenv("ZPT_DEBUG_PORT");
  EXPECT_EQ(debugline::debugPort(), 700);
  for (const char* bad : {"0", "65536", "12x", ""}) {
    setenv("ZPT_DEBUG_PORT", bad, 1);
    EXPECT_EQ(debugline::debugPort(), 700) << bad;
  }
  setenv("ZPT_DEBUG_PORT", "40123", 1);
  EXPECT_EQ(debugline::debugPort(), 40123);
  unsetenv("ZPT_DEBUG_PORT");
}

// The local address is found once per process, so each case runs in a fresh
// process, in a network namespace of its own.
std::uint32_t inNamespace(const char* setup, const char* expectedAddress) {
  win::Process child;
  if (child.start(ZPT_CHILD_SENDER, {setup, expectedAddress}) != win::ERROR_SUCCESS) return 1000;
  if (child.wait(60000) != win::WAIT_OBJECT_0) return 1001;
  return child.exitCode();
}

TEST(UdpPrintf, LocalAddressFromTheFirstUpAdapter) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for network namespaces";
  EXPECT_EQ(inNamespace("ip link set lo up", "127.0.0.1"), 0u);
  EXPECT_EQ(inNamespace("ip link set lo up && ip link add zda type veth peer name zdb && "
                        "ip addr add 10.88.0.7/24 dev zda && ip link set zda up && ip link set zdb up && "
                        // carrier comes up asynchronously; wait for it before probing
                        "for i in $(seq 100); do grep -q up /sys/class/net/zda/operstate && break; sleep 0.05; done",
                        "10.88.0.7"),
            0u);
}

}  // namespace
