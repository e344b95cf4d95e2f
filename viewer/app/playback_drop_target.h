#pragma once
// The drop target every screen and the recording tree register (CPlaybackDropTarget): what a
// drag of a recording off the tree or off a screen may do over them. The main window holds the
// rules; the windows only hand it the drag.
#include "ui/drag_drop.h"

namespace viewer::app {

class CPlaybackDropTarget {
 public:
  virtual ~CPlaybackDropTarget() = default;
  // The effect over target (a screen or the tree): NONE refuses.
  virtual unsigned DragOver(ui::Window* target, const ui::DragData& data) = 0;
  virtual bool Drop(ui::Window* target, const ui::DragData& data) = 0;
};

}  // namespace viewer::app
