// A top-level window's state on the desktop: minimised, or restored and raised in front (the
// single-instance knock and SC_RESTORE bring a running program forward this way).
#pragma once

namespace ui {

class Window;

void MinimizeWindow(Window* w);
bool IsMinimized(const Window* w);
// Restores a minimised window and brings it to the front with the focus.
void RestoreAndRaise(Window* w);

}  // namespace ui
