#pragma once
// The device tree's window (1026): a tree that takes a live view dragged back from the wall
// (the main window's CScreenDropTarget decides what the drop does).
#include <functional>

#include "ui/tree_view.h"

namespace mgr {

class DeviceTreeView : public ui::TreeView {
 public:
  // onDrop: a view dropped at a point of the tree's own client area; 1 when it was taken off.
  DeviceTreeView(ui::Window* parent, int id, std::function<int(ui::Point client)> onDrop);

 protected:
  unsigned OnDragOver(const ui::DragData& d, ui::Point, unsigned) override;
  bool OnDrop(const ui::DragData& d, ui::Point p, unsigned) override;

 private:
  std::function<int(ui::Point)> onDrop_;
};

}  // namespace mgr
