#include "device/lib/qlv_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "device/lib/deadline.h"
#include "device/platform/path_root.h"

namespace {

bool resolveIPv4(const char* host, in_addr* out) {
  if (host == nullptr) return false;
  if (QLV_IsDottedIPv4(host, static_cast<int>(std::strlen(host))) && inet_pton(AF_INET, host, out) == 1) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* res = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &res) != 0 || res == nullptr) return false;
  *out = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr;
  freeaddrinfo(res);
  return true;
}

sockaddr_in ipv4(in_addr addr, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr = addr;
  return a;
}

sockaddr_in loopback(int port) {
  in_addr lo{htonl(INADDR_LOOPBACK)};
  return ipv4(lo, port);
}

bool udsAddress(const char* path, sockaddr_un* a) {
  if (path == nullptr) return false;
  std::string host = devplat::devicePath(path);
  *a = sockaddr_un{};
  a->sun_family = AF_UNIX;
  if (host.size() >= sizeof a->sun_path) return false;
  std::memcpy(a->sun_path, host.c_str(), host.size() + 1);
  return true;
}

bool transient(int e) { return e == EINTR || e == EAGAIN || e == EWOULDBLOCK; }

}  // namespace

int QLV_IsDottedIPv4(const char* text, int length) {
  if (text == nullptr || length <= 0) return 0;
  int dots = 0, run = 0;
  for (int i = 0; i < length; ++i) {
    char c = text[i];
    if (c == '.') {
      if (run == 0) return 0;
      ++dots;
      run = 0;
    } else if (c >= '0' && c <= '9') {
      if (++run > 3) return 0;
    } else {
      return 0;
    }
  }
  return dots == 3 && run > 0 ? 1 : 0;
}

namespace {

// A TCP socket and the resolved address of host:port, with the connect calls' shared messages;
// -1 (nothing left open) when either fails.
int tcpSocketFor(const char* host, int port, sockaddr_in* to) {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    std::printf("[QLV_ConnectTCPSocket/socket] Error Number : %d, Error String : %s\n", errno, std::strerror(errno));
    return -1;
  }
  in_addr addr;
  if (!resolveIPv4(host, &addr)) {
    std::printf("[QLV_ConnectTCPSocket/gethostbyname] Error Number : %d, Error String : %s\n", errno,
                std::strerror(errno));
    close(s);
    return -1;
  }
  *to = ipv4(addr, port);
  return s;
}

}  // namespace

int QLV_ASyncConnectTCPSocket(int* sock, const char* host, int port) {
  if (sock == nullptr) return -1;
  sockaddr_in a;
  int s = tcpSocketFor(host, port, &a);
  if (s < 0) return -1;
  int flags = fcntl(s, F_GETFL);
  if (flags < 0) {
    std::fprintf(stderr, "Error fcntl(..., F_GETFL) (%s)\n", std::strerror(errno));
    close(s);
    return -1;
  }
  if (fcntl(s, F_SETFL, flags | O_NONBLOCK) < 0) {
    std::fprintf(stderr, "Error fcntl(..., F_SETFL) (%s)\n", std::strerror(errno));
    close(s);
    return -1;
  }
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    *sock = s;
    return 0;
  }
  if (errno == EINPROGRESS) {
    *sock = s;
    return 1;
  }
  std::fprintf(stderr, "Error connecting on QLV_ASyncConnectTCPSocket %d - %s\n", errno, std::strerror(errno));
  close(s);
  return -1;
}

int QLV_ConnectTCPSocket(const char* host, int port) {
  sockaddr_in a;
  int s = tcpSocketFor(host, port, &a);
  if (s < 0) return -1;
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    std::printf("[QLV_ConnectTCPSocket/connect] Error Number : %d, Error String : %s\n", errno, std::strerror(errno));
    close(s);
    return -1;
  }
  return s;
}

int open_tcp_socket(int port) {
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    std::printf("[TSER_InitServer] error while get socket for middle connection.");
    return -1;
  }
  int one = 1;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  in_addr any{htonl(INADDR_ANY)};
  sockaddr_in a = ipv4(any, port);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    std::printf("[open_tcp_socket error] while bind tcp socket : %s\n", std::strerror(errno));
    close(s);
    return -1;
  }
  int buf = 4194304;
  if (setsockopt(s, SOL_SOCKET, SO_SNDBUF, &buf, sizeof buf) != 0)
    std::printf("new setsockopt error : %d, %s\n", errno, std::strerror(errno));
  if (listen(s, 10) != 0) {
    std::printf("[open_tcp_socket error] error while listen");
    close(s);
    return -1;
  }
  return s;
}

int QLV_SendTCPStream(int sock, const void* buffer, int length, int timeout) {
  if (buffer == nullptr || length <= 0) return -EINTR;
  if (sock < 0) return -ESRCH;
  devlib::Deadline deadline(timeout);
  const auto* p = static_cast<const char*>(buffer);
  int done = 0;
  while (done < length) {
    ssize_t n = send(sock, p + done, static_cast<size_t>(length - done), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<int>(n);
      continue;
    }
    if (n < 0 && transient(errno)) {
      if (deadline.passed()) return -1;
      devlib::waitFd(sock, POLLOUT, deadline.left());  // wait for room instead of spinning
      if (deadline.passed()) return -1;
      continue;
    }
    std::printf("[QLV_SendTCPStream/send] Error Number : %d, Error String %s\n", errno, std::strerror(errno));
    return -ENOENT;
  }
  return length;
}

int QLV_RecvTCPStream(int sock, void* buffer, int length, int timeout) {
  if (buffer == nullptr || length <= 0) return -4;
  if (sock < 0) return -3;
  devlib::Deadline deadline(timeout);
  auto* p = static_cast<char*>(buffer);
  int done = 0;
  while (done < length) {
    ssize_t n = recv(sock, p + done, static_cast<size_t>(length - done), MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<int>(n);
      continue;
    }
    if (n == 0) return -2;
    if (!transient(errno)) return -2;
    if (deadline.passed()) return -1;
    devlib::waitFd(sock, POLLIN, deadline.left());
    if (deadline.passed()) return -1;
  }
  return length;
}

int QLV_OpenLocalUDPCSocket() {
  int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) std::printf("[QLV_OpenLocalUDPCSocket] local socket error. exit : %d, %s\n", errno, std::strerror(errno));
  return s;
}

int QLV_OpenLocalUDPSSocket(int port) {
  int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    std::printf("[QLV_OpenLocalUDPSSocket] local socket error. exit");
    return -1;
  }
  int one = 1;
  if (setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0) {
    std::printf("[QLV_OpenLocalUDPSSocket] setsockopt error. exit");
    close(s);
    return -1;
  }
  sockaddr_in a = loopback(port);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    std::printf("[QLV_OpenLocalUDPSSocket] local bind error. exit");
    close(s);
    return -1;
  }
  return s;
}

int openUDPSSocket(int port) {
  int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    std::printf("[openUDPSSocket] local socket error. exit");
    return -1;
  }
  in_addr any{htonl(INADDR_ANY)};
  sockaddr_in a = ipv4(any, port);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    std::printf("[openUDPSSocket] local bind error. exit");
    close(s);
    return -1;
  }
  return s;
}

int QLV_SendLocalUDPData(int sock, int port, const void* buffer, int length) {
  if (buffer == nullptr || length < 0) return -1;
  sockaddr_in a = loopback(port);
  ssize_t n = sendto(sock, buffer, static_cast<size_t>(length), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
  if (n < 0) std::printf("[QLV_SendLocalUDPData] : error while send message : %s\n", std::strerror(errno));
  return static_cast<int>(n);
}

int QLV_SendUDPData(int sock, const void* buffer, int length, const sockaddr_in* address) {
  if (buffer == nullptr || length < 0 || address == nullptr) return -1;
  return static_cast<int>(sendto(sock, buffer, static_cast<size_t>(length), 0,
                                 reinterpret_cast<const sockaddr*>(address), sizeof *address));
}

int QLV_RecvLocalUDPData(int sock, int, void* buffer, int length) {
  if (buffer == nullptr || length < 0) return -1;
  ssize_t n = recvfrom(sock, buffer, static_cast<size_t>(length), MSG_DONTWAIT, nullptr, nullptr);
  if (n < 0 && transient(errno)) return 0;
  if (n < 0) std::printf("[QLV_RecvLocalUDPData] : error while recv message : %s\n", std::strerror(errno));
  return static_cast<int>(n);
}

int QLV_RecvUDPData(int sock, void* buffer, int length, sockaddr_in* sender, int seconds, int microseconds) {
  if (buffer == nullptr || length < 0) return -1;
  int ms = seconds * 1000 + (microseconds + 999) / 1000;
  if (devlib::waitFd(sock, POLLIN, ms) <= 0) return 0;
  socklen_t len = sizeof(sockaddr_in);
  return static_cast<int>(recvfrom(sock, buffer, static_cast<size_t>(length), 0, reinterpret_cast<sockaddr*>(sender),
                                   sender ? &len : nullptr));
}

int QLV_ConnectUDSSocket(const char* path) {
  sockaddr_un a;
  if (!udsAddress(path, &a)) return -1;
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0 || connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    std::printf("[QLV_ConnectUDSSocket] Error Number : %d, Error String : %s\n", errno, std::strerror(errno));
    if (s >= 0) close(s);
    return -1;
  }
  return s;
}

int QLV_BindUDSSocket(const char* path) {
  sockaddr_un a;
  if (!udsAddress(path, &a)) return -1;
  unlink(a.sun_path);
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    std::printf("[QLV_BindUDSSocket] error while get socket for middle connection.");
    return -1;
  }
  int one = 1;
  if (setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0) {
    std::printf("[QLV_BindUDSSocket] setsockopt error !");
    close(s);
    return -1;
  }
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    std::printf("[QLV_BindUDSSocket] while bind tcp socket : %s\n", std::strerror(errno));
    close(s);
    return -1;
  }
  if (listen(s, 10) != 0) {
    std::printf("[QLV_BindUDSSocket] error while listen");
    close(s);
    return -1;
  }
  return s;
}

int QLV_SetNonBlocking(int sock) {
  int flags = fcntl(sock, F_GETFL);
  if (flags < 0) return -1;
  flags |= O_NONBLOCK;
  return fcntl(sock, F_SETFL, flags) < 0 ? -1 : flags;
}

int QLV_GetSocketBufferSize(int sock, int option) {
  int v = 0;
  socklen_t len = sizeof v;
  if (getsockopt(sock, SOL_SOCKET, option, &v, &len) != 0) {
    std::printf("%s error : %d, %s\n", "QLV_GetSocketBufferSize", errno, std::strerror(errno));
    return 0;
  }
  return v;
}

int QLV_SetSocketBufferSize(int sock, int size, int option) {
  int before = QLV_GetSocketBufferSize(sock, option);
  int current = before, request = size;
  while (request > current) {
    if (setsockopt(sock, SOL_SOCKET, option, &request, sizeof request) == 0) return before;
    request = current + (request - current) / 2;  // halve the step while the system refuses
    if (request <= current) break;
  }
  return QLV_GetSocketBufferSize(sock, option);
}

int QLV_GetLinkStatus(const char* interface_name) {
  if (interface_name == nullptr || *interface_name == '\0' || std::strchr(interface_name, '/') ||
      std::strcmp(interface_name, "..") == 0)
    return -1;
  char path[128];
  std::snprintf(path, sizeof path, "/sys/class/net/%s/carrier", interface_name);
  FILE* f = std::fopen(devplat::devicePath(path).c_str(), "re");
  if (f == nullptr) return -1;
  int v = -1;
  if (std::fscanf(f, "%d", &v) != 1) v = -1;
  std::fclose(f);
  return v;
}
