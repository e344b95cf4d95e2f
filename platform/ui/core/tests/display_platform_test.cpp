#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/display_platform.h"

namespace ui {
namespace {

// Each case sets the session's variables, chooses, and reads QT_QPA_PLATFORM back.
struct Case {
  const char* display;
  const char* wayland;
  const char* platform;
  bool ok;
  const char* chosen;  // nullptr: still unset
};

void Put(const char* name, const char* v) {
  if (v) setenv(name, v, 1); else unsetenv(name);
}

TEST(DisplayPlatform, WaylandSessionsTakeXcbAndNoDisplayIsSaidInOneLine) {
  const Case cases[] = {
      {":3", "wayland-0", nullptr, true, "xcb"},
      {":3", "wayland-0", "wayland", true, "wayland"},  // asked for: kept
      {":3", nullptr, nullptr, true, nullptr},
      {nullptr, "wayland-0", nullptr, true, nullptr},  // no XWayland: Qt's own choice
      {nullptr, nullptr, "offscreen", true, "offscreen"},
      {nullptr, nullptr, nullptr, false, nullptr},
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
  }
  for (int i = 0; i < 3; ++i) Put(vars[i], had[i] ? saved[i].c_str() : nullptr);
}

}  // namespace
}  // namespace ui
