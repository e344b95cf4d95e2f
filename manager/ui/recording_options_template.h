#pragma once
// The control list of the recording options dialog, in the layout it gets at initialisation.
#include "ui/dialog.h"

namespace mgr {

// The dialog as made: 527 pixels high with the schedule part; initialisation takes it away and
// moves the buttons up when the opener asks for no schedule.
ui::DialogTemplate RecordingOptionsTemplate();

}  // namespace mgr
