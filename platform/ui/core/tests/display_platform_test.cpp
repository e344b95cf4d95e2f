#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/display_platform.h"

namespace ui {
namespace {

// An X server as far as a connect can tell: a listening abstract socket of the name a local
// server uses, on a display number far from any real one.
class FakeXServer {
 public:
  FakeXServer() {
    for (int n = 60000 + getpid() % 4000; fd_ < 0 && n < 65000; n += 7) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
      std::memcpy(a.sun_path + 1, name.data(), name.size());
      const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(fd, 4) == 0) {
        fd_ = fd;
        display_ = ":" + std::to_string(n);
      } else {
        ::close(fd);
      }
    }
  }
  ~FakeXServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  const char* display() const { return display_.c_str(); }

 private:
  int fd_ = -1;
  std::string display_;
};

// Each case sets the session's variables, chooses, and reads QT_QPA_PLATFORM back.
struct Case {
  const char* display;
  const char* wayland;
  const char* platform;
  bool ok;
  const char* chosen;  // nullptr: still unset
};

void Put(const char* name, const char* v) {
  if (v) setenv(name, v, 1);
  else unsetenv(name);
}

TEST(DisplayPlatform, WaylandSessionsTakeXcbAndNoDisplayIsSaidInOneLine) {
  FakeXServer x;
  ASSERT_STRNE(x.display(), "");
  const Case cases[] = {
      {x.display(), "wayland-0", nullptr, true, "xcb"},
      {x.display(), "wayland-0", "wayland", true, "wayland"},  // asked for: kept
      {x.display(), nullptr, nullptr, true, nullptr},
      {nullptr, "wayland-0", nullptr, true, nullptr},   // no XWayland: Qt's own choice
      {":65533", "wayland-0", nullptr, true, nullptr},  // no X server there: Wayland it is
      {nullptr, nullptr, "offscreen", true, "offscreen"},
      {nullptr, nullptr, nullptr, false, nullptr},
      {":65533", nullptr, nullptr, false, nullptr},  // no server answers: no display
      {":65533", nullptr, "xcb", false, "xcb"},
  };
  const char* vars[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(vars[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
  }
  for (const Case& c : cases) {
    Put("DISPLAY", c.display);
    Put("WAYLAND_DISPLAY", c.wayland);
    Put("QT_QPA_PLATFORM", c.platform);
    std::string why;
    EXPECT_EQ(ChooseDisplayPlatform(&why), c.ok) << (c.display ? c.display : "-");
    const char* now = std::getenv("QT_QPA_PLATFORM");
    EXPECT_EQ(now ? std::string(now) : "", c.chosen ? c.chosen : "");
    EXPECT_EQ(why.empty(), c.ok);
    EXPECT_EQ(why.find('\n'), std::string::npos);
    if (!c.ok) {
      EXPECT_EQ(why, "no display: set DISPLAY, or QT_QPA_PLATFORM=offscreen for screenshots");
    }
  }
  for (int i = 0; i < 3; ++i) Put(vars[i], had[i] ? saved[i].c_str() : nullptr);
}

}  // namespace
}  // namespace ui
