#include "ui/window_state.h"

#include "ui/window.h"

namespace ui {

void MinimizeWindow(Window* w) {
  if (w) w->window()->showMinimized();
}

bool IsMinimized(const Window* w) { return w && w->window()->isMinimized(); }

void RestoreAndRaise(Window* w) {
  if (!w) return;
  QWidget* top = w->window();
  if (top->isMinimized()) top->showNormal();
  else top->show();
  top->raise();
  top->activateWindow();
}

}  // namespace ui
