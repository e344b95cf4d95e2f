// qlv_arp: does another station use this IPv4 address? One ARP probe every 100 ms until the
// time-out; any other station claiming or probing the address is a conflict.
#include <arpa/inet.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <netinet/if_ether.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device/lib/ctime.h"
#include "device/tool/applets.h"

namespace mqt {

namespace {
constexpr int kFrame = 42;

void buildRequest(unsigned char f[kFrame], const unsigned char mac[6], in_addr target) {
  std::memset(f, 0, kFrame);
  std::memset(f, 0xFF, 6);
  std::memcpy(f + 6, mac, 6);
  f[12] = 0x08, f[13] = 0x06;                  // ARP
  f[14] = 0, f[15] = 1;                        // Ethernet
  f[16] = 0x08, f[17] = 0x00;                  // IPv4
  f[18] = 6, f[19] = 4, f[20] = 0, f[21] = 1;  // request
  std::memcpy(f + 22, mac, 6);                 // sender MAC; sender IP stays 0.0.0.0
  std::memcpy(f + 38, &target, 4);             // target MAC zero, target IP
}

// -1 conflict, 0 nothing to see. Frames from our own MAC (our probes looped back) are ignored.
int judge(const unsigned char* f, ssize_t n, const unsigned char mac[6], in_addr target) {
  if (n < kFrame || f[12] != 0x08 || f[13] != 0x06) return 0;
  int op = f[20] << 8 | f[21];
  if (op != 1 && op != 2) return 0;
  const unsigned char* senderMac = f + 22;
  if (std::memcmp(senderMac, mac, 6) == 0) return 0;
  if (std::memcmp(f + 28, &target, 4) == 0) return -1;
  if (op == 1 && std::memcmp(f + 38, &target, 4) == 0 && std::memcmp(f + 32, mac, 6) != 0) return -1;
  return 0;
}

// The probe itself could not be made or went wrong (no such interface, no packet socket, a
// failed send or wait): not a verdict about the address. *error holds the errno.
constexpr int kProbeFailed = -2;

int probe(const char* ifname, in_addr target, int timeoutMs, int* error) {
  auto failed = [&](int s) {
    *error = errno;
    if (s >= 0) close(s);
    return kProbeFailed;
  };
  int s = socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, htons(ETH_P_ARP));
  if (s < 0) return failed(s);
  ifreq ifr{};
  if (std::strlen(ifname) >= IFNAMSIZ) {
    errno = ENODEV;
    return failed(s);
  }
  std::snprintf(ifr.ifr_name, IFNAMSIZ, "%s", ifname);
  unsigned char mac[6];
  if (ioctl(s, SIOCGIFINDEX, &ifr) != 0) return failed(s);
  sockaddr_ll addr{};
  addr.sll_family = AF_PACKET;
  addr.sll_protocol = htons(ETH_P_ARP);
  addr.sll_ifindex = ifr.ifr_ifindex;
  if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ioctl(s, SIOCGIFHWADDR, &ifr) != 0)
    return failed(s);
  std::memcpy(mac, ifr.ifr_hwaddr.sa_data, 6);
  unsigned char req[kFrame];
  buildRequest(req, mac, target);
  sockaddr_ll to = addr;
  to.sll_halen = 6;
  std::memset(to.sll_addr, 0xFF, 6);
  auto send = [&] { return sendto(s, req, kFrame, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == kFrame; };
  timeval start{}, lastSent{};
  CTIME_GetNow(&start);
  lastSent = start;
  if (!send()) return failed(s);
  int result = 0;
  while (result == 0) {
    pollfd p{s, POLLIN, 0};
    int r = poll(&p, 1, 1);
    if (r < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
      if (r >= 0) errno = EIO;
      return failed(s);
    }
    if (r > 0) {
      unsigned char f[1600];
      ssize_t n = recv(s, f, sizeof f, 0);
      if (n < 0) return failed(s);
      result = judge(f, n, mac, target);
      if (result != 0) break;
    }
    if (CTIME_CheckTimeout(&start, timeoutMs) == 0) break;
    if (CTIME_CheckTimeout(&lastSent, 100) == 0) {
      CTIME_GetNow(&lastSent);
      if (!send()) return failed(s);
    }
  }
  close(s);
  return result;
}
}  // namespace

int qlv_arp_main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "%s: %s\n", argv[0], "bad option");
    std::fprintf(stderr, "Usage: %s ifname IP\n", argv[0]);
    std::exit(-1);
  }
  in_addr target{};
  if (inet_pton(AF_INET, argv[2], &target) != 1) {
    std::fprintf(stderr, "%s: %s\n", argv[0], "bad option");
    std::exit(-1);
  }
  int error = 0;
  const int rc = probe(argv[1], target, std::atoi(argv[3]), &error);
  // The verdict, for the start scripts: one line. A probe that could not run is no verdict.
  if (rc == kProbeFailed) {
    std::printf("%s probe failed: %s: %s\n", argv[2], argv[1], std::strerror(error));
    return -1;
  }
  std::printf("%s %s\n", argv[2], rc == 0 ? "free" : "in use");
  return rc;
}

}  // namespace mqt
