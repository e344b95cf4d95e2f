#include "ui/display_platform.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ui {
namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// Connects to a local stream socket; a name that starts with '@' is an abstract one.
bool SocketAccepts(const std::string& path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof a.sun_path) return false;
  std::memcpy(a.sun_path, path.data(), path.size());
  socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + path.size());
  if (path[0] == '@') a.sun_path[0] = '\0';
  else ++len;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), len) == 0;
  ::close(fd);
  return ok;
}

// DISPLAY is [host]:number[.screen]; a local X server listens on /tmp/.X11-unix/X<number>
// or on the abstract socket of that name.
bool XServerAccepts(const char* display) {
  const std::string d = display ? display : "";
  const size_t colon = d.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = d.substr(0, colon);
  std::string number = d.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
  if (!host.empty() && host != "unix") return true;
  const std::string path = "/tmp/.X11-unix/X" + number;
  return SocketAccepts("@" + path) || SocketAccepts(path);
}

}  // namespace

bool ChooseDisplayPlatform(std::string* reason) {
  if (Set("QT_QPA_PLATFORM")) {
    const char* p = std::getenv("QT_QPA_PLATFORM");
    // Platforms that draw into memory need no display.
    if (std::strncmp(p, "offscreen", 9) == 0 || std::strncmp(p, "minimal", 7) == 0 || std::strncmp(p, "vnc", 3) == 0)
      return true;
  }
  const bool x11 = Set("DISPLAY") && XServerAccepts(std::getenv("DISPLAY"));
  const bool wayland = Set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    if (reason) *reason = "no display: set DISPLAY, or QT_QPA_PLATFORM=offscreen for screenshots";
    return false;
  }
  if (wayland && x11 && !Set("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
  return true;
}

int RequireDisplay(const char* program) {
  std::string why;
  if (ChooseDisplayPlatform(&why)) return 0;
  std::fprintf(stderr, "%s: %s\n", program, why.c_str());
  return 2;
}

}  // namespace ui
