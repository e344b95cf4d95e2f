#include "ui/display_platform.h"

#include <cstdlib>
#include <cstring>

namespace ui {
namespace {

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

}  // namespace

bool ChooseDisplayPlatform(std::string* reason) {
  if (Set("QT_QPA_PLATFORM")) {
    const char* p = std::getenv("QT_QPA_PLATFORM");
    // Platforms that draw into memory need no display.
    if (std::strncmp(p, "offscreen", 9) == 0 || std::strncmp(p, "minimal", 7) == 0 ||
        std::strncmp(p, "vnc", 3) == 0)
      return true;
  }
  const bool x11 = Set("DISPLAY");
  const bool wayland = Set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    if (reason) *reason = "no display: set DISPLAY (or QT_QPA_PLATFORM=offscreen to run without one)";
    return false;
  }
  if (wayland && x11 && !Set("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
  return true;
}

}  // namespace ui
