#include "netsource/netlib/tcp_connect.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace netlib {
namespace {

TEST(DottedIPv4, AcceptsOnlyFourGroupsUpTo255) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"127.0.0.1", 1},    {"255.255.255.255", 1}, {"0.0.0.0", 1}, {"010.1.1.1", 1},
      {"999.1.1.1", 0},    {"256.1.1.1", 0},       {"...", 0},     {"1.2.3", 0},
      {"1.2.3.4.5", 0},    {"1..2.3", 0},          {".1.2.3", 0},  {"1.2.3.", 0},
      {"1.2.3.4a", 0},     {"1234.1.1.1", 0},      {"", 0},        {"::1", 0},
      {"camera.local", 0}, {"1.2.3.-4", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isDottedIPv4(c.text, std::strlen(c.text)), c.expected) << c.text;
  }
  EXPECT_EQ(isDottedIPv4(nullptr, 0), 0);
  EXPECT_EQ(isDottedIPv4("1.2.3.45", 7), 1);  // only the given length counts
}

int listenOn(int family, std::uint16_t& port) {
  const int s = ::socket(family, SOCK_STREAM, 0);
  sockaddr_storage ss{};
  socklen_t len;
  if (family == AF_INET) {
    auto* a = reinterpret_cast<sockaddr_in*>(&ss);
    a->sin_family = AF_INET;
    a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    len = sizeof *a;
  } else {
    auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
    a->sin6_family = AF_INET6;
    a->sin6_addr = in6addr_loopback;
    len = sizeof *a;
  }
  if (::bind(s, reinterpret_cast<sockaddr*>(&ss), len) != 0 || ::listen(s, 4) != 0) {
    ::close(s);
    return -1;
  }
  ::getsockname(s, reinterpret_cast<sockaddr*>(&ss), &len);
  port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&ss)->sin_port
                                 : reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
  return s;
}

bool connects(const char* host, int family) {
  std::uint16_t port = 0;
  const int l = listenOn(family, port);
  if (l < 0) return false;
  int fd = -1;
  const int r = asyncConnectTcp(&fd, host, port);
  bool ok = false;
  if (r >= 0) {
    pollfd p{fd, POLLOUT, 0};
    int err = -1;
    socklen_t len = sizeof err;
    ok = ::poll(&p, 1, 2000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    // Small messages go out at once, not held for the last one's acknowledgement.
    int noDelay = 0;
    len = sizeof noDelay;
    EXPECT_TRUE(::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &len) == 0 && noDelay != 0) << host;
    closeTcpSocket(fd);
  }
  ::close(l);
  return ok;
}

TEST(AsyncConnect, DottedNameAndIPv6Literal) {
  EXPECT_TRUE(connects("127.0.0.1", AF_INET));
  EXPECT_TRUE(connects("localhost", AF_INET) || connects("localhost", AF_INET6));
  const int probe = ::socket(AF_INET6, SOCK_STREAM, 0);
  sockaddr_in6 a{};
  a.sin6_family = AF_INET6;
  a.sin6_addr = in6addr_loopback;
  const bool haveV6 = ::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(probe);
  if (haveV6) {
    EXPECT_TRUE(connects("::1", AF_INET6));
    EXPECT_TRUE(connects("[::1]", AF_INET6));
  }
}

TEST(AsyncConnect, BadAddressesFailWithoutSocket) {
  for (const char* host : {"999.1.1.1", "...", "", "no-such-host.invalid"}) {
    int fd = 123;
    EXPECT_EQ(asyncConnectTcp(&fd, host, 1852), -1) << host;
    EXPECT_EQ(fd, -1) << host;
  }
}

}  // namespace
}  // namespace netlib
