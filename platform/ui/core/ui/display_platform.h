// Which display a window program uses, decided before its application object exists. On a
// Wayland session the X11 platform (xcb, through XWayland) is taken, since the programs
// place their windows on monitors by screen coordinates, which Wayland does not give a
// client; a platform named in QT_QPA_PLATFORM is kept. Qt aborts the process when its
// platform cannot open a display, so programs ask first and say so in words.
#pragma once

#include <string>

namespace ui {

// Sets QT_QPA_PLATFORM=xcb on a Wayland session with an X display, unless it is set
// already. Returns false, with the reason in one line, when no display can be reached: no
// platform named that needs none (offscreen, minimal, vnc), no WAYLAND_DISPLAY, and no
// DISPLAY whose X server accepts a connection (a server on another host is taken on trust).
[[nodiscard]] bool ChooseDisplayPlatform(std::string* reason);

// For main(), before the application object: 0 when ChooseDisplayPlatform succeeds, else
// prints "<program>: <reason>" on standard error and gives 2, the exit status of a windowed
// program started without a display.
int RequireDisplay(const char* program);

}  // namespace ui
