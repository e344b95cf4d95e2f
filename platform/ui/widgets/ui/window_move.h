// Moving a window without a caption as if its caption were dragged: from a left press, the
// window follows the pointer until the button is released. The window system moves it where
// it can (an X server); elsewhere the window follows the pointer itself.
#pragma once

#include "ui/geometry.h"

namespace ui {

class Window;

// Call from a left-button press; screen is the pointer's screen position.
void BeginCaptionMove(Window* w, Point screen);
// Whether a move started by BeginCaptionMove is under way (the window follows the pointer).
bool CaptionMoveActive();

}  // namespace ui
