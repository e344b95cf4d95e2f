#include "device/lib/cudpdebug.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

int CUDPDEBUG_Init(CUDPDEBUG* d, int enable, const char* ip, int port, const char* tag) {
  if (d == nullptr) return -1;
  d->printf = CUDPDEBUG_Printf;
  d->deinit = CUDPDEBUG_Deinit;
  d->sock = -1;
  d->ip[0] = d->tag[0] = '\0';
  d->port = 0;
  if (enable < 1) return 0;
  if (ip == nullptr || port <= 0 || port > 65535) return -1;
  std::snprintf(d->ip, sizeof d->ip, "%s", ip);
  std::snprintf(d->tag, sizeof d->tag, "%s", tag ? tag : "");
  d->port = static_cast<uint16_t>(port);
  d->dest = sockaddr_in{};
  d->dest.sin_family = AF_INET;
  d->dest.sin_port = htons(d->port);
  if (inet_pton(AF_INET, d->ip, &d->dest.sin_addr) != 1) return -1;
  d->sock = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (d->sock < 0) {
    std::printf("[CUDPDEBUG_Init] %s\n", std::strerror(errno));
    return -1;
  }
  return 0;
}

int CUDPDEBUG_Printf(CUDPDEBUG* d, const char* format, ...) {
  if (d == nullptr || d->sock < 0 || format == nullptr) return 0;
  // The tag is text, not part of the format: a '%' in it is printed as it is.
  int head = d->tag[0] ? std::snprintf(d->text, sizeof d->text, "[%s] ", d->tag) : 0;
  va_list ap;
  va_start(ap, format);
  int body = std::vsnprintf(d->text + head, sizeof d->text - static_cast<size_t>(head), format, ap);
  va_end(ap);
  if (body < 0) return -1;
  size_t n = std::strlen(d->text);
  if (n > CUDPDEBUG_MAX_DATAGRAM) n = CUDPDEBUG_MAX_DATAGRAM;
  ssize_t r = sendto(d->sock, d->text, n, 0, reinterpret_cast<sockaddr*>(&d->dest), sizeof d->dest);
  if (r < 0) std::printf("[CUDPDEBUG_Printf] %s\n", std::strerror(errno));
  return static_cast<int>(r);
}

int CUDPDEBUG_Deinit(CUDPDEBUG* d) {
  if (d == nullptr) return -1;
  if (d->sock > 0) close(d->sock);
  d->sock = -1;
  return 0;
}
