#pragma once
// The manager's pop-up menus from their entries (manager/core/menu_model.h): an owner-drawn
// CMenuXP in the flat style, tracked at a screen point. What is chosen goes to the owner as a
// command, at once. A scripted run watches every menu before it is tracked.
#include <functional>

#include "manager/core/menu_model.h"
#include "ui/bitmap.h"
#include "ui/window.h"

namespace mgr {

// Tracks the menu; returns the chosen id (0 none) after sending it to `commandTarget` as
// WM_COMMAND (when not null).
ui::UINT TrackMenu(const MenuEntries& entries, ui::Point screen, ui::Window* owner, ui::Window* commandTarget);

// Sees each menu's entries just before it is tracked (null: none).
void SetMenuObserver(std::function<void(const MenuEntries&)> observer);

// The bitmap resource of a menu icon (null when the program carries none).
ui::Bitmap MenuIcon(int resource);

}  // namespace mgr
