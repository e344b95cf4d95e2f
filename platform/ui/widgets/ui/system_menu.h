// Entries of a window's system menu (the "About ..." item a dialog appends with
// GetSystemMenu/AppendMenu). A Linux window manager owns the title bar's menu, so the layer
// shows the window's own entries in a menu on Alt+Space; a choice arrives as WM_SYSCOMMAND
// with the entry's id in wParam.
#pragma once

#include <string>

#include "ui/message.h"

namespace ui {

class Window;

constexpr UINT IDM_ABOUTBOX = 0x0010;

void AppendSystemMenuItem(Window* window, UINT id, const std::string& text);
// Opens the entries' menu at the window's top-left corner (what Alt+Space does).
void ShowSystemMenu(Window* window);

}  // namespace ui
