#pragma once
// The main window's drop target for a live view dragged back onto the device tree: the view
// is taken off the wall (manager/core/view_wall_drop.h). Drags over the window are answered with
// "copy"; a drop anywhere but on the device tree, or of anything but a visible view, changes
// nothing.
#include <functional>

#include "manager/core/view_wall_drop.h"
#include "ui/window.h"

namespace mgr {

class CScreenDropTarget {
 public:
  // deviceTree: the device tree's window (null while there is none).
  CScreenDropTarget(MainWindowState& state, ViewWallHost& host, std::function<ui::Window*()> deviceTree)
      : state_(state), host_(host), deviceTree_(std::move(deviceTree)) {}

  // Shared with the live-view cells' own drop target.
  static unsigned DragAnswer() { return ui::DROPEFFECT_COPY; }
  unsigned OnDragEnter() const { return DragAnswer(); }
  unsigned OnDragOver() const { return DragAnswer(); }
  void OnDragLeave() const {}
  // point: in the main window's client coordinates. 1 when a view was removed.
  int OnDrop(ui::Window* mainWindow, ui::Point point);

 private:
  MainWindowState& state_;
  ViewWallHost& host_;
  std::function<ui::Window*()> deviceTree_;
};

// The window under a screen point as a drop sees it: within the top-level window there, its
// child at the point (hidden and disabled ones too), or among that child's siblings whose
// rectangles hold the point (edges included) the smallest; the top-level window itself when no
// child holds the point; null when no window of this program is there.
ui::Window* WindowUnderPoint(ui::Point screen);

}  // namespace mgr
