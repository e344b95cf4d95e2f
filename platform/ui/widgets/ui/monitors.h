// Monitors as a list with stable ids (an id keeps naming the same screen while it is
// connected), their work areas, the monitor nearest a point, and full screen on one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/geometry.h"

namespace ui {

class Window;

struct MonitorInfo {
  std::uint32_t id = 0;
  Rect bounds;
  Rect workArea;
  bool primary = false;
  std::string name;
};

std::vector<MonitorInfo> Monitors();
std::optional<MonitorInfo> MonitorById(std::uint32_t id);
// The monitor containing the point, else the nearest one.
MonitorInfo MonitorFromPoint(Point screen);
MonitorInfo MonitorOfWindow(const Window* w);
// The rectangle spanning every monitor.
Rect VirtualScreen();

// A top-level window covers the monitor without a frame; EndFullScreen restores the
// frame and the given rectangle.
[[nodiscard]] bool ShowFullScreen(Window* w, std::uint32_t monitorId);
void EndFullScreen(Window* w, const Rect& restore);

}  // namespace ui
