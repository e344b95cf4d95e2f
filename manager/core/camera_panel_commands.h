#pragma once
// The camera panel's commands on the selected view, over the dialog host: the four apply
// buttons and the bit-rate and resolution choices (11024, 11025). The view is the one focused
// when the button was clicked; model 5's pause before its command is a timer.
#include "manager/core/dialog_host.h"

namespace mgr {

class CameraPanelCommands {
 public:
  explicit CameraPanelCommands(DialogHost& host) : host_(host) {}
  // Buttons 1097, 1098, 1099, 1102 with the selections of combos 1094, 1095, 1096. The number
  // of commands sent or armed.
  int Apply(int button, int combo1094, int combo1095, int combo1096);
  // 11024: the selected view's bit rate; true when it was set.
  bool BitrateChoice(int value);
  // 11025: the selected view's frame size; the wait box runs while the change is pending.
  // Returns the wait box's code, 0 when nothing was sent.
  int ResolutionChoice(int code);

 private:
  DialogHost& host_;
};

}  // namespace mgr
