#pragma once
// Where the manager's dialogs and pop-ups go: centred on the monitor of the main window (the
// instance's), centred on a window, or at an offset from the main window's top-left corner, in
// screen coordinates, so a second instance's dialogs open on its own monitor.
#include "ui/geometry.h"

namespace ui {
class Window;
}

namespace mgr {

// Centred on the main window's monitor (the primary one without a main window).
ui::Rect CentredOnScreen(int width, int height);
// Centred on a window's rectangle on the screen (the main window's monitor when null).
ui::Rect CentredOnWindow(const ui::Window* over, int width, int height);
// At (dx, dy) from the main window's top-left corner (from the screen's without one).
ui::Rect FromMainWindow(int dx, int dy, int width, int height);

}  // namespace mgr
