#include "win/instance_knock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "win/named_object.h"

namespace win {
namespace {

constexpr char kKnock[] = "RAISE\n";

bool fillAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

ErrorCode instanceSocketPath(const std::string& mutexName, std::string& out) {
  std::string folder;
  if (ErrorCode e = detail::objectFolder(folder); e != ERROR_SUCCESS) return e;
  std::string name = "k-";
  for (unsigned char c : mutexName) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (plain) {
      name += char(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      name += hex;
    }
  }
  out = folder + "/" + name;
  sockaddr_un probe;
  return fillAddress(out, probe) ? ERROR_SUCCESS : ERROR_FILENAME_EXCED_RANGE;
}

InstanceListener::~InstanceListener() { close(); }

ErrorCode InstanceListener::listen(const std::string& mutexName) {
  close();
  std::string path;
  if (ErrorCode e = instanceSocketPath(mutexName, path); e != ERROR_SUCCESS) return e;
  sockaddr_un addr;
  fillAddress(path, addr);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return errorFromErrno(errno);
  ::unlink(path.c_str());  // left by a holder that crashed
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
    const int err = errno;
    ::close(fd);
    return errorFromErrno(err);
  }
  fd_ = fd;
  path_ = path;
  return ERROR_SUCCESS;
}

int InstanceListener::takeKnocks() {
  int knocks = 0;
  for (;;) {
    const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) break;
    // Only this user's processes can reach the folder; the peer's credentials say so again.
    ucred cred{};
    socklen_t len = sizeof cred;
    const bool ours = ::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
    if (ours) {
      pollfd p{c, POLLIN, 0};
      char buf[16] = {};
      if (::poll(&p, 1, 200) == 1 && ::read(c, buf, sizeof buf - 1) > 0 && std::strncmp(buf, kKnock, 5) == 0) {
        ++knocks;
        (void)!::write(c, "OK\n", 3);
      }
    }
    ::close(c);
  }
  return knocks;
}

void InstanceListener::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
  fd_ = -1;
}

ErrorCode knockInstance(const std::string& mutexName, int timeoutMs) {
  std::string path;
  if (ErrorCode e = instanceSocketPath(mutexName, path); e != ERROR_SUCCESS) return e;
  sockaddr_un addr;
  fillAddress(path, addr);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return errorFromErrno(errno);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    const int err = errno;
    ::close(fd);
    return err == ENOENT || err == ECONNREFUSED ? ERROR_FILE_NOT_FOUND : errorFromErrno(err);
  }
  ErrorCode result = ERROR_TIMEOUT;
  if (::write(fd, kKnock, sizeof kKnock - 1) == ssize_t(sizeof kKnock - 1)) {
    pollfd p{fd, POLLIN, 0};
    char buf[4] = {};
    if (::poll(&p, 1, timeoutMs) == 1 && ::read(fd, buf, 3) == 3 && std::memcmp(buf, "OK\n", 3) == 0)
      result = ERROR_SUCCESS;
  }
  ::close(fd);
  return result;
}

}  // namespace win
