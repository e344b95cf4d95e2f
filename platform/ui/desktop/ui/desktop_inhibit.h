// The desktop's screen saver and display power, switched for the whole process (the
// stand-in for switching the screen saver off and asking for the display to stay on).
// Inhibited while either is asked for: through org.freedesktop.ScreenSaver on the session
// bus (Inhibit/UnInhibit with its cookie) and, on an X11 display, XScreenSaverSuspend.
// Calls never wait for the bus; a desktop without either service is simply not switched.
#pragma once

namespace ui {

// false: the screen saver may not start (it is suspended); true: it may again.
void SetScreenSaverActive(bool active);
// true: the display must stay on.
void SetDisplayRequired(bool required);

// What is asked for now, and whether the session's screen saver holds our inhibit.
bool DesktopInhibitWanted();
bool DesktopInhibitHeld();

}  // namespace ui
