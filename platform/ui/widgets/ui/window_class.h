// Window classes by name (RegisterClass / CreateWindow by class name): a class gives a name to
// a way of making a window, with the class's cursor and background, so that a window can be
// made from its class name alone. Names compare without case, as Windows class names do.
// User-interface thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/color.h"
#include "ui/cursors.h"
#include "ui/window.h"

namespace ui {

struct WindowClass {
  std::string name;
  Cursor cursor = Cursor::Arrow;
  std::optional<COLORREF> background;  // erased with this colour; none: nothing erased
  // Makes the window as a child of parent (null: top-level) with the id.
  std::function<Window*(Window* parent, int id)> make;
};

// False when the name is empty, already registered (the first registration stays) or the
// class has no maker.
bool RegisterWindowClass(const WindowClass& c);
bool IsWindowClassRegistered(const std::string& name);
bool UnregisterWindowClass(const std::string& name);

// Makes a window of the class at r (parent client coordinates), with the class's cursor and
// background; null for an unknown class or when the maker made nothing.
Window* CreateWindowOfClass(const std::string& name, Window* parent, int id, const Rect& r);

}  // namespace ui
