// Whether a program with windows can show them: Qt aborts the process when its platform
// cannot open a display, so programs ask first and say so in words.
#pragma once

namespace ui {

// True when the window platform Qt will pick can open: QT_QPA_PLATFORM names a platform that
// needs no display (offscreen, minimal, vnc, ...), or WAYLAND_DISPLAY names a live socket, or
// DISPLAY names an X server that accepts a connection (a remote one is taken on trust).
bool DisplayAvailable();

// For main(): 0 when DisplayAvailable(); otherwise prints
// "<program>: no display: set DISPLAY, or QT_QPA_PLATFORM=offscreen for screenshots"
// on standard error and gives 2, the exit status of such a program.
int RequireDisplay(const char* program);

}  // namespace ui
