#include "ui/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ui {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Connects to a local stream socket: abstract when the path starts with '@'.
bool socketAccepts(const std::string& path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (path.size() >= sizeof a.sun_path) return false;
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

// DISPLAY is [host]:number[.screen]; a local server listens on /tmp/.X11-unix/X<number>
// (and on the abstract socket of the same name).
bool xServerAccepts(const std::string& display) {
  const size_t colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = display.substr(0, colon);
  std::string number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
  if (!host.empty() && host != "unix" && host.rfind("/", 0) != 0) return true;
  const std::string path = "/tmp/.X11-unix/X" + number;
  return socketAccepts(path) || socketAccepts("@" + path);
}

bool waylandAccepts(const std::string& name) {
  if (name.empty()) return false;
  if (name[0] == '/') return socketAccepts(name);
  const std::string dir = env("XDG_RUNTIME_DIR");
  return !dir.empty() && socketAccepts(dir + "/" + name);
}

}  // namespace

bool DisplayAvailable() {
  std::string platform = env("QT_QPA_PLATFORM");
  platform = platform.substr(0, platform.find(':'));
  if (platform == "xcb") return xServerAccepts(env("DISPLAY"));
  if (platform.rfind("wayland", 0) == 0) return waylandAccepts(env("WAYLAND_DISPLAY"));
  if (!platform.empty()) return true;  // offscreen, minimal, vnc, eglfs...: no display needed
  return waylandAccepts(env("WAYLAND_DISPLAY")) || xServerAccepts(env("DISPLAY"));
}

int RequireDisplay(const char* program) {
  if (DisplayAvailable()) return 0;
  std::fprintf(stderr, "%s: no display: set DISPLAY, or QT_QPA_PLATFORM=offscreen for screenshots\n", program);
  return 2;
}

}  // namespace ui
