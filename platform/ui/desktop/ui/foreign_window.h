// Top-level windows of other programs on the X display, found by their title (FindWindow by
// caption), restored and raised without moving them, or centred on an area of the screen.
// Without an X display nothing is found.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

using ForeignWindow = std::uint32_t;  // the X window, 0 none

// The first top-level window (a client of the window manager, or a child of the root window
// without one) whose title is exactly `title`; 0 when there is none.
ForeignWindow FindForeignWindow(const std::string& title);
// Maps a minimised window again, raises it and asks the window manager to activate it; its
// place and size stay. False when the window is gone.
bool RaiseForeignWindow(ForeignWindow w);
// Moves the window so that its middle is the middle of the area (screen coordinates).
bool CentreForeignWindow(ForeignWindow w, int x, int y, int width, int height);

}  // namespace ui
