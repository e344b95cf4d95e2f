// A debug-line listener on a loopback UDP port of its own; the port is
// handed to the sender through ZPT_DEBUG_PORT.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "testing/loopback_udp.h"

class Listener {
 public:
  Listener() {
    fd_ = zpt::test::bindLoopbackUdp(port_);
    int big = 1 << 20;
    setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
    setenv("ZPT_DEBUG_PORT", std::to_string(port_).c_str(), 1);
  }
  ~Listener() {
    close(fd_);
    unsetenv("ZPT_DEBUG_PORT");
  }
  unsigned short port() const { return port_; }

  // One datagram, or nothing within timeoutMs.
  std::optional<std::string> receive(int timeoutMs = 5000) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
    char buf[70000];
    ssize_t n = recv(fd_, buf, sizeof buf, 0);
    if (n < 0) return std::nullopt;
    return std::string(buf, static_cast<size_t>(n));
  }

 private:
  int fd_ = -1;
  unsigned short port_ = 0;
};

// The message part of a line: after "date, time, address, ".
inline std::string messageOf(const std::string& line) {
  size_t pos = 0;
  for (int i = 0; i < 3 && pos != std::string::npos; ++i) {
    pos = line.find(", ", pos);
    if (pos != std::string::npos) pos += 2;
  }
  return pos == std::string::npos ? std::string() : line.substr(pos);
}
