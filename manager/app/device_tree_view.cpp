#include "device_tree_view.h"

#include "live_view_cell.h"
#include "manager/ui/screen_drop_target.h"

namespace mgr {

DeviceTreeView::DeviceTreeView(ui::Window* parent, int id, std::function<int(ui::Point)> onDrop)
    : ui::TreeView(parent, id), onDrop_(std::move(onDrop)) {
  RegisterDropTarget(true);
}

unsigned DeviceTreeView::OnDragOver(const ui::DragData& d, ui::Point, unsigned) {
  return d.kind == kDragView ? CScreenDropTarget::DragAnswer() : ui::DROPEFFECT_NONE;
}

bool DeviceTreeView::OnDrop(const ui::DragData& d, ui::Point p, unsigned) {
  return d.kind == kDragView && onDrop_ && onDrop_(p) == 1;
}

}  // namespace mgr
