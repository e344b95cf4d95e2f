// Running the calling thread's message loop for a while: what tests and bounded waits of
// headless code use to let posts, sends, timers and socket notices arrive.
#pragma once

#include <functional>

namespace ui {

// Runs the Qt event loop (and the layer's queue) until done() holds or timeoutMs
// passes; returns done(). Needs a QCoreApplication.
bool RunMessagesUntil(const std::function<bool()>& done, int timeoutMs);
// Runs the loop for ms milliseconds.
void RunMessagesFor(int ms);

}  // namespace ui
