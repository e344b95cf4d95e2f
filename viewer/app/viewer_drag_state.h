#pragma once
// The main window module's drag state, shared by the tree, the screens and the drop rules: the
// drag flag, the screen a drag came from and the tree as a source.
#include "ui/message.h"

namespace viewer::app {

struct ViewerDragState {
  bool dragging = false;
  ui::HWND sourceScreen = ui::kNoWindow;
  ui::HWND treeSource = ui::kNoWindow;
};

ViewerDragState& dragState();

}  // namespace viewer::app
