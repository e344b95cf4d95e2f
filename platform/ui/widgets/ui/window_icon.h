// A top-level window's icons (WM_SETICON): the big one for the task switcher and the small
// one of the title bar. The window system shows one picture; both are kept as given, and a
// window painting itself while minimised draws the one it set.
#pragma once

#include "ui/bitmap.h"

namespace ui {

class Window;

constexpr int ICON_SMALL = 0;
constexpr int ICON_BIG = 1;

// Sets the icon of the window's top-level window; the previous one of that kind is returned.
Bitmap SetWindowIcon(Window* w, const Bitmap& icon, int kind);
// The icon of that kind, or a null bitmap.
Bitmap GetWindowIcon(const Window* w, int kind);

}  // namespace ui
