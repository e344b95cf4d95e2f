// Which display a window program uses, decided before its application object exists. On a
// Wayland session the X11 platform (xcb, through XWayland) is taken, since the programs
// place their windows on monitors by screen coordinates, which Wayland does not give a
// client; a platform named in QT_QPA_PLATFORM is kept.
#pragma once

#include <string>

namespace ui {

// Sets QT_QPA_PLATFORM=xcb on a Wayland session with an X display, unless it is set
// already. Returns false, with the reason in one line, when no display can be reached
// (no DISPLAY, no WAYLAND_DISPLAY, and no platform named that needs none).
bool ChooseDisplayPlatform(std::string* reason);

}  // namespace ui
