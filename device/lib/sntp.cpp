// The SNTP client: one exchange with a time server, then the clocks set from its answer.
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device/lib/ctime.h"
#include "device/lib/deadline.h"

namespace {

constexpr int kRounds = 50;
constexpr size_t kMaxPacket = 1500;

uint64_t be64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = v << 8 | p[i];
  return v;
}

// An answer to our request: a whole server-mode packet from a synchronised server that echoes
// our transmit time as its originate time.
bool acceptable(const unsigned char* p, ssize_t n, uint64_t sent) {
  if (n < 48) return false;
  int leap = p[0] >> 6, mode = p[0] & 7, stratum = p[1];
  return mode == 4 && stratum != 0 && leap != 3 && be64(p + 24) == sent;
}

bool resolve(const char* server, sockaddr_in* out) {
  std::string host = server;
  int port = 123;
  size_t colon = host.rfind(':');
  if (colon != std::string::npos) {
    char* end = nullptr;
    long p = std::strtol(host.c_str() + colon + 1, &end, 10);
    if (end == nullptr || *end != '\0' || p <= 0 || p > 65535) return false;
    port = static_cast<int>(p);
    host.resize(colon);
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* res = nullptr;
  int e = getaddrinfo(host.c_str(), nullptr, &hints, &res);
  if (e != 0 || res == nullptr) {
    std::fprintf(stderr, "%s\n", gai_strerror(e));
    return false;
  }
  if (res->ai_addrlen != sizeof(sockaddr_in)) {
    std::fprintf(stderr, "oops %d\n", static_cast<int>(res->ai_addrlen));
    freeaddrinfo(res);
    return false;
  }
  std::memcpy(out, res->ai_addr, sizeof *out);
  out->sin_port = htons(static_cast<uint16_t>(port));
  freeaddrinfo(res);
  return true;
}

}  // namespace

int sntp_sync(const char* server, int summer_time, int timezone) {
  if (server == nullptr || timezone < 0 || timezone >= CTIME_ZONES) return -1;
  int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  if (bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    std::fprintf(stderr, "could not bind to udp port %d\n", 0);
    std::perror("bind");
    close(s);
    return -1;
  }
  sockaddr_in peer{};
  if (!resolve(server, &peer) || connect(s, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
    close(s);
    return -1;
  }
  unsigned char packet[kMaxPacket];
  uint64_t sent = 0;
  int requests = 0, result = -1;
  for (int round = 0; round < kRounds * 2; ++round) {
    int ready = devlib::waitFd(s, POLLIN, 1000);
    if (ready < 0 && errno != EINTR) std::perror("select");
    if (ready <= 0) {
      if (requests >= kRounds) break;
      timeval now;
      gettimeofday(&now, nullptr);
      unsigned char request[48];
      sent = sntp_make_request(request, now);
      send(s, request, sizeof request, 0);
      ++requests;
      continue;
    }
    ssize_t n = recv(s, packet, sizeof packet, MSG_TRUNC);
    if (n <= 0 || n >= static_cast<ssize_t>(kMaxPacket) || requests == 0 || !acceptable(packet, n, sent)) {
      syslog(LOG_WARNING, "Ooops.  pack_len=%d\n", static_cast<int>(n));
      continue;
    }
    result = setTime(packet, static_cast<size_t>(n), summer_time, timezone);
    break;
  }
  close(s);
  return result;
}
