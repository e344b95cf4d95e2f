#pragma once
// The dialog pages' scripted steps, done as a user's input (Qt Test mouse and key events on the
// control's own widget) on the dialog shown:
//   click:ID  type:ID:TEXT  key:NAME  select:ID:N  choose:ID:TEXT  press:ID  release:ID
//   wait:MS  shot:FILE.png
// A control is found by id in the dialog (and its pages), then among the program's other
// windows (pop-up lists, the main window).
#include <string>
#include <vector>

#include "ui/window.h"

namespace gallery {

struct DialogAction {
  std::string verb, target, value;
};

// False (with the reason on stderr) for a step that does not read.
bool ParseDialogAction(const std::string& text, DialogAction& out);

// Does the step on the dialog; false (with a line saying so) when its control is not there.
bool ApplyDialogAction(const DialogAction& a, ui::Window* dialog);

// A key by name: "Return", "Escape", "Tab", "Space", "Left", "F4", "Alt+F4", "a", ... (0: none).
int KeyOfName(const std::string& name, int* modifiers);

}  // namespace gallery
