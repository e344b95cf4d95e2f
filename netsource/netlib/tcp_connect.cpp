#include "netsource/netlib/tcp_connect.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "netsource/netlib/debug_line.h"

namespace netlib {
namespace {

// "[::1]" is taken as "::1".
std::string bareHost(const char* host) {
  std::string h(host);
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  return h;
}

addrinfo* resolve(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  const std::string service = std::to_string(port);
  addrinfo* found = nullptr;
  // Literals first (dotted IPv4, IPv6), so an address never goes to the resolver.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) == 0) return found;
  if (isDottedIPv4(host.c_str(), host.size())) return nullptr;
  hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) == 0) return found;
  return nullptr;
}

}  // namespace

int isDottedIPv4(const char* text, std::size_t length) {
  if (text == nullptr) return 0;
  int dots = 0, digits = 0, value = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++digits > 3) return 0;
      value = value * 10 + (c - '0');
      if (value > 255) return 0;
    } else if (c == '.') {
      if (digits == 0 || ++dots > 3) return 0;
      digits = value = 0;
    } else {
      return 0;
    }
  }
  return (dots == 3 && digits > 0) ? 1 : 0;
}

void closeTcpSocket(int fd) {
  if (fd >= 0) ::close(fd);
}

int asyncConnectTcp(int* fd, const char* host, std::uint16_t port, int* why) {
  int ignored = 0;
  if (why == nullptr) why = &ignored;
  *why = EINVAL;
  if (fd == nullptr) return -1;
  *fd = -1;
  if (host == nullptr || host[0] == '\0') return -1;
  addrinfo* found = resolve(bareHost(host), port);
  if (found == nullptr) {  // not an address and no such name
    *why = kHostNotFound;
    return -1;
  }
  const int s = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (s < 0) {
    *why = errno;
    debugLine("Error connecting on QLV_ASyncConnectTCPSocket %d\n", errno);
    ::freeaddrinfo(found);
    return -1;
  }
  const int flags = ::fcntl(s, F_GETFL, 0);
  if (flags < 0 || ::fcntl(s, F_SETFL, flags | O_NONBLOCK) < 0) {
    *why = errno;
    debugLine("Error ioctlsocket(..., F_GETFL) (%d)\n", errno);
    ::close(s);
    ::freeaddrinfo(found);
    return -1;
  }
  // Every message is written whole, so nothing is gained by holding a small one back: a camera
  // control sent while the last one is unacknowledged would wait for the device's next video
  // packet to carry the acknowledgement (up to a frame's time).
  const int one = 1;
  (void)::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  const int rc = ::connect(s, found->ai_addr, found->ai_addrlen);
  const int err = errno;
  ::freeaddrinfo(found);
  if (rc == 0) {
    *fd = s;
    return 0;
  }
  if (err == EINPROGRESS || err == EAGAIN || err == EALREADY || err == EINTR) {
    *fd = s;
    return 1;
  }
  *why = err;
  debugLine("Error connecting on QLV_ASyncConnectTCPSocket %d\n", err);
  ::close(s);
  return -1;
}

}  // namespace netlib
