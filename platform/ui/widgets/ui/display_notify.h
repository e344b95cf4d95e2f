// Monitors that come, go or change size as WM_DISPLAYCHANGE to one window (posted, so the
// window handles it from its own loop), as Windows sends it to top-level windows.
#pragma once

#include "ui/message.h"

namespace ui {

constexpr UINT WM_DISPLAYCHANGE = 0x007E;

// UI thread. Every later change of the screens posts WM_DISPLAYCHANGE to target; a second
// call replaces the target.
void PostDisplayChanges(HWND target);

}  // namespace ui
