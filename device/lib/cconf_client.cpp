#include "device/lib/cconf_client.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device/lib/deadline.h"
#include "device/platform/path_root.h"
#include "device/platform/write_all.h"

namespace {

void putU32(unsigned char* p, uint32_t v) { std::memcpy(p, &v, 4); }  // host order, as the daemon
uint32_t getU32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void closeSocket(CCONF_CLINET* c) {
  if (c->sock >= 0) ::close(c->sock);
  c->sock = -1;
  c->state = 0;
}

bool transient(int e) { return e == EINTR || e == EAGAIN || e == EWOULDBLOCK; }

}  // namespace

int CCONF_CLINET_Init(CCONF_CLINET* c, int connect_later) {
  if (c == nullptr) return -1;
  c->sock = -1;
  std::snprintf(c->path, sizeof c->path, "%s", "/var/confd.sock");
  c->code = c->length = 0;
  c->buffer = static_cast<unsigned char*>(std::calloc(1, CCONF_BUFFER_SIZE));
  c->state = 0;
  c->deadline_ms = 0;
  c->timeout = 3;
  c->deinit = CCONF_CLINET_Deinit;
  c->close = CCONF_CLINET_Close;
  c->poll_connect = CCONF_CLINET_PollConnect;
  c->receive = CCONF_CLINET_Recv;
  c->send = CCONF_CLINET_Send;
  c->request = CCONF_CLINET_Request;
  if (c->buffer == nullptr) return -1;
  if (connect_later) return 0;
  int r = CCONF_CLINET_Connect(c);
  if (r == 0) {
    int fl = fcntl(c->sock, F_GETFL);
    fcntl(c->sock, F_SETFL, fl | O_NONBLOCK);
    c->state = 2;
  }
  return r;
}

int CCONF_CLINET_Connect(CCONF_CLINET* c) {
  closeSocket(c);
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) {
    std::printf("[CCONF_CLINET_Connect] Error Number : %d, Error String : %s\n", errno, std::strerror(errno));
    return -1;
  }
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::string host = devplat::devicePath(c->path);
  if (host.size() >= sizeof a.sun_path) {
    ::close(s);
    return -1;
  }
  std::memcpy(a.sun_path, host.c_str(), host.size() + 1);
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    c->sock = s;
    return 0;
  }
  if (errno == EINPROGRESS) {
    c->sock = s;
    return 1;
  }
  std::printf("[CCONF_CLINET_Connect] Error connecting on QLV_ASyncConnectTCPSocket %d - %s\n", errno,
              std::strerror(errno));
  ::close(s);
  return -1;
}

int CCONF_CLINET_PollConnect(CCONF_CLINET* c) {
  switch (c->state) {
    case 0: {
      int r = CCONF_CLINET_Connect(c);
      if (r < 0) {
        closeSocket(c);
        return -1;
      }
      int fl = fcntl(c->sock, F_GETFL);
      fcntl(c->sock, F_SETFL, fl | O_NONBLOCK);
      c->state = r == 0 ? 2 : 1;
      c->deadline_ms = devlib::monotonicMs() + c->timeout * 1000LL;
      return 0;
    }
    case 1: {
      if (devlib::monotonicMs() >= c->deadline_ms) {
        closeSocket(c);
        return -ENOENT;
      }
      int r = devlib::waitFd(c->sock, POLLOUT, 10);
      if (r <= 0) return r < 0 && errno != EINTR ? (closeSocket(c), -ESRCH) : 0;
      int err = 0;
      socklen_t len = sizeof err;
      if (getsockopt(c->sock, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
        closeSocket(c);
        return -ESRCH;
      }
      c->state = 2;
      c->deadline_ms = devlib::monotonicMs() + c->timeout * 1000LL;
      return 0;
    }
    default: return 0;
  }
}

int CCONF_CLINET_Send(CCONF_CLINET* c, const void* buffer, int n, int timeout) {
  if (c == nullptr || buffer == nullptr || n <= 0 || c->sock < 0) return -1;
  devlib::Deadline deadline(timeout);
  const auto* p = static_cast<const char*>(buffer);
  int done = 0;
  while (done < n) {
    ssize_t w = ::send(c->sock, p + done, static_cast<size_t>(n - done), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (w > 0) {
      done += static_cast<int>(w);
      continue;
    }
    if (w == 0) return -1;
    if (!transient(errno)) {
      std::printf("[CCONF_CLINET_Send] Error Number : %d, Error String %s\n", errno, std::strerror(errno));
      return -1;
    }
    if (deadline.passed()) return -1;
    devlib::waitFd(c->sock, POLLOUT, deadline.left());
  }
  return n;
}

int CCONF_CLINET_Recv(CCONF_CLINET* c, void* buffer, int n, int timeout) {
  if (c == nullptr || buffer == nullptr || n <= 0 || c->sock < 0) return -1;
  devlib::Deadline deadline(timeout);
  auto* p = static_cast<char*>(buffer);
  int done = 0;
  while (done < n) {
    ssize_t r = ::recv(c->sock, p + done, static_cast<size_t>(n - done), MSG_DONTWAIT);
    if (r > 0) {
      done += static_cast<int>(r);
      continue;
    }
    if (r == 0 || !transient(errno)) return -1;
    devlib::waitFd(c->sock, POLLIN, deadline.at < 0 ? 100 : std::min(deadline.left(), 100));
    if (deadline.passed()) return -1;
  }
  return n;
}

int CCONF_CLINET_Request(CCONF_CLINET* c, uint32_t command, const void* data, uint32_t length, uint32_t* size) {
  if (c == nullptr || c->sock < 0 || c->buffer == nullptr) return -1;
  if (length > 0 && data == nullptr) return -1;
  unsigned char head[8];
  putU32(head, command);
  putU32(head + 4, length);
  bool ok = CCONF_CLINET_Send(c, head, 8, 10) == 8 &&
            (length == 0 || CCONF_CLINET_Send(c, data, static_cast<int>(length), 10) == static_cast<int>(length)) &&
            CCONF_CLINET_Recv(c, c->buffer, 8, 10) == 8;
  if (!ok) {
    closeSocket(c);
    return -1;
  }
  uint32_t code = getU32(c->buffer), rlen = getU32(c->buffer + 4);
  if (rlen > CCONF_MAX_REPLY ||
      (rlen > 0 && CCONF_CLINET_Recv(c, c->buffer + 8, static_cast<int>(rlen), 10) != static_cast<int>(rlen))) {
    closeSocket(c);
    return -1;
  }
  c->code = code;
  c->length = rlen;
  if (size) *size = rlen + 8;
  return static_cast<int>(code);
}

int CCONF_CLINET_Close(CCONF_CLINET* c) {
  if (c == nullptr) return -1;
  if (c->sock >= 0) {
    unsigned char head[8];
    putU32(head, CCONF_CMD_CLOSE);
    putU32(head + 4, 0);
    CCONF_CLINET_Send(c, head, 8, 3);
    usleep(200);
  }
  closeSocket(c);
  return 0;
}

int CCONF_CLINET_Deinit(CCONF_CLINET* c) {
  if (c == nullptr) return -1;
  CCONF_CLINET_Close(c);
  std::free(c->buffer);
  c->buffer = nullptr;
  return 0;
}

int CCONF_CLINET_Test() {
  CCONF_CLINET c;
  if (CCONF_CLINET_Init(&c, 0) != 0) {
    CCONF_CLINET_Deinit(&c);
    return -1;
  }
  uint32_t size = 0;
  int code = CCONF_CLINET_Request(&c, CCONF_CMD_PROBE, nullptr, 0, &size);
  int ok = code == static_cast<int>(CCONF_CODE_PROBE_OK) ? 1 : -1;
  std::printf("success : %d\n", ok);
  CCONF_CLINET_Deinit(&c);
  return ok == 1 ? 0 : -1;
}

int CUTIL_SendCommand(int fd, uint32_t command, uint32_t length, const void* data) {
  if (fd < 0) {
    std::printf("ERROR ! CUTIL_SendCommand() invalid param => fd is (%d)\n", fd);
    return -1;
  }
  if (length > 0 && data == nullptr) return -1;
  unsigned char head[8];
  putU32(head, command);
  putU32(head + 4, length);
  if (!devplat::writeAll(fd, head, 8)) {
    std::printf("ERROR ! CUTIL_SendCommand() => header write return is (%d != %d)\n", -1, 8);
    return -1;
  }
  if (length > 0 && !devplat::writeAll(fd, data, length)) {
    std::printf("ERROR ! CUTIL_SendCommand() => data write return is (%d != %d)\n", -1, static_cast<int>(length));
    return -1;
  }
  return 0;
}
