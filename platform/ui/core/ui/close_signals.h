// SIGTERM and SIGINT close a program as its close box would: each signal posts WM_CLOSE to
// the window given, on the thread that installed the watch (the signal handler only writes
// one byte to a pipe; the message is posted from the event loop).
#pragma once

#include "ui/message.h"

namespace ui {

// Owner thread of target. Replaces an earlier watch; false when the pipe or the handlers
// cannot be set up.
[[nodiscard]] bool PostCloseOnSignals(HWND target);
// Restores the previous handlers and ends the watch.
void StopCloseOnSignals();

}  // namespace ui
