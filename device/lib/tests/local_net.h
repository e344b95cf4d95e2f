#pragma once
// Loopback networking for the device library's tests (they build for the board too, so they
// carry their own small helpers): a UDP socket on a port of its own, and a private network of
// the calling process with only loopback up.
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

// A UDP socket bound to 127.0.0.1 on a port the kernel picks; -1 when none could be made.
inline int bindLoopbackUdp(unsigned short& port) {
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(a.sin_port);
  return fd;
}

// Moves the calling process (a forked child) into a network namespace of its own and brings
// its loopback up; false when either step fails.
inline bool enterPrivateLoopbackNetwork() {
  if (unshare(CLONE_NEWNET) != 0) return false;
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  ifreq ifr{};
  std::strcpy(ifr.ifr_name, "lo");
  ioctl(s, SIOCGIFFLAGS, &ifr);
  ifr.ifr_flags |= IFF_UP;
  const bool up = ioctl(s, SIOCSIFFLAGS, &ifr) == 0;
  close(s);
  return up;
}
