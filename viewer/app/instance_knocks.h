#pragma once
// The first instance's side of the single-instance rule: listens for knocks of later starts on
// the mutex's socket and restores and raises the main window for each.
#include "ui/window.h"
#include "ui/window_hooks.h"
#include "win/instance_knock.h"

namespace viewer::app {

class InstanceKnocks {
 public:
  // False when the socket cannot be made (the program runs on without it).
  bool Listen(const char* mutexName, ui::Window* mainWindow);
  ~InstanceKnocks();

 private:
  win::InstanceListener listener_;
  ui::Window* main_ = nullptr;
  ui::HookId hook_ = 0;
};

}  // namespace viewer::app
