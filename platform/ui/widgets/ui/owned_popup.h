// Pop-up windows with an owner (WS_POPUP windows owned by another window): top-level, without
// a frame, placed in screen coordinates, kept above their owner and destroyed with it. They
// start hidden; the owner shows them where they belong (a drop-down list below its field).
#pragma once

#include "ui/window.h"

namespace ui {

// Turns w (made with any parent) into a hidden pop-up owned by owner; null: a pop-up of its
// own. ParentWindow() then gives the owner, as GetParent does for an owned pop-up.
void MakeOwnedPopup(Window* w, Window* owner);
bool IsOwnedPopup(const Window* w);

}  // namespace ui
