#pragma once
// The scripted steps of --do, applied in order to the controls of a dialog (found by id in the
// dialog and its panes) or to the named controls of a page:
//   set:ID=TEXT   the control's text (an edit's change notice follows, as typing gives one)
//   check:ID=0/1  a check box or radio button, with its click notice
//   pick:ID=N     entry N of a combo box or list, with its selection notice
//   press:ID      a button click
//   key:VK        a key-down (virtual-key number) to the focused control, else the dialog
//   drag:NAME:DX  a left-button drag of a named control by DX pixels from its middle
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/window.h"

namespace gallery {

struct Action {
  std::string verb, target, value;
};

// False (with a message on stderr) for a step that does not read.
bool ParseAction(const std::string& text, Action& out);

using NamedControls = std::map<std::string, ui::Window*>;

// False when the step's control is not there.
bool ApplyAction(const Action& a, ui::Window* root, const NamedControls& named);

ui::Window* FindById(ui::Window* root, int id);

}  // namespace gallery
