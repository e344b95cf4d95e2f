#include "manager/ui/dialog_placement.h"

#include "ui/monitors.h"
#include "ui/window.h"

namespace mgr {
namespace {

ui::Rect MainMonitorBounds() {
  if (const ui::Window* main = ui::MainWindow()) return ui::MonitorOfWindow(main).bounds;
  for (const ui::MonitorInfo& m : ui::Monitors())
    if (m.primary) return m.bounds;
  return ui::VirtualScreen();
}

ui::Rect CentredIn(const ui::Rect& r, int width, int height) {
  return ui::Rect::FromXYWH(r.left + (r.Width() - width) / 2, r.top + (r.Height() - height) / 2, width, height);
}

}  // namespace

ui::Rect CentredOnScreen(int width, int height) { return CentredIn(MainMonitorBounds(), width, height); }

ui::Rect CentredOnWindow(const ui::Window* over, int width, int height) {
  return CentredIn(over ? over->ScreenRect() : MainMonitorBounds(), width, height);
}

ui::Rect FromMainWindow(int dx, int dy, int width, int height) {
  ui::Point origin{0, 0};
  if (const ui::Window* main = ui::MainWindow()) origin = main->ClientToScreen({0, 0});
  return ui::Rect::FromXYWH(origin.x + dx, origin.y + dy, width, height);
}

}  // namespace mgr
