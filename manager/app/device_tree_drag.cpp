// A server dragged onto another: put just before it, the camera slots in the new order.
#include "device_tree_ctrl.h"
#include "manager/core/cam_info.h"
#include "manager/core/device_tree_logic.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"
#include "ui/cursors.h"

namespace mgr {
namespace {

constexpr ui::COLORREF kDragBackground = 0xDEDEDE;

}  // namespace

bool CDeviceTreeCtrl::BeginServerDrag(ui::TreeItem item, ui::Point client) {
  if (!IsServer(item) || dragging_) return false;
  if (main_.Options().audioPresent) {
    main_.StopListenAudio();
    main_.StopTalkBack();
  }
  ui::Bitmap picture = ui::Bitmap::FromResource(kDragImage);
  if (picture.IsNull()) picture = ui::Bitmap::Solid(63, 13, 0x808080);
  dragPicture_.Begin(picture, {15, 15}, ClientToScreen(client), kDragBackground);
  dragging_ = true;
  dragItem_ = item;
  dropItem_ = 0;
  dragStart_ = client;
  SetCapture();
  return true;
}

void CDeviceTreeCtrl::OnMouseMove(ui::WPARAM keys, ui::Point p) {
  if (dragging_) return ServerDragMove(p);
  DeviceTreeView::OnMouseMove(keys, p);
}

void CDeviceTreeCtrl::OnLButtonUp(ui::WPARAM keys, ui::Point p) {
  if (dragging_) return ServerDrop(p);
  DeviceTreeView::OnLButtonUp(keys, p);
}

void CDeviceTreeCtrl::ServerDragMove(ui::Point client) {
  dragPicture_.Move(ClientToScreen(client));
  const ui::TreeItem hit = HitTest(client);
  const bool target = IsServer(hit) && hit != dragItem_;
  dropItem_ = target ? hit : 0;
  SetDropHighlight(dropItem_);
  ui::SetWindowCursor(this, target ? ui::Cursor::Hand : ui::Cursor::No);
}

void CDeviceTreeCtrl::CancelServerDrag() {
  if (!dragging_) return;
  dragging_ = false;
  dragPicture_.End();
  SetDropHighlight(0);
  ui::SetWindowCursor(this, ui::Cursor::Arrow);
  if (HasCapture()) ReleaseCapture();
  dragItem_ = dropItem_ = 0;
}

void CDeviceTreeCtrl::ServerDrop(ui::Point client) {
  ServerDragMove(client);
  const ui::TreeItem dragged = dragItem_, target = dropItem_;
  CancelServerDrag();
  int from = -1, before = -1, c = -1;
  if (target == 0 || !Target(dragged, from, c) || !Target(target, before, c)) return;
  ManagerSettings& s = main_.Settings();
  CCamInfo* cam = s.cameras[from].get();
  // The item goes in anew just above the target (after the server above it, or first).
  ui::TreeItem after = ui::kTreeRoot;
  for (ui::TreeItem root = GetChildItem(ui::kTreeRoot); root != 0 && root != target; root = GetNextSiblingItem(root))
    if (root != dragged) after = root;
  if (!MoveCameraBefore(s.cameras, from, before)) return;
  const bool expanded = IsExpanded(dragged);
  cam->m_nodeExpand = expanded ? 1 : 0;
  const ui::TreeItem moved = InsertServer(main_.SlotOf(cam), *cam, after);
  // The channels keep what they showed (a reservation's picture, the camera's name).
  for (ui::TreeItem was = GetChildItem(dragged), now = GetChildItem(moved); was != 0 && now != 0;
       was = GetNextSiblingItem(was), now = GetNextSiblingItem(now)) {
    SetItemText(now, GetItemText(was));
    SetItemImage(now, GetItemImage(was), GetItemImage(was));
  }
  if (expanded) Expand(moved, true);
  DeleteItem(dragged);
  cam->m_treeItem = reinterpret_cast<void*>(moved);
  Retag();
  main_.SaveSettings();
  main_.Trace(-1, "server_moved",
              "from=" + std::to_string(from) + " before=" + std::to_string(before) +
                  " slot=" + std::to_string(main_.SlotOf(cam)));
}

}  // namespace mgr
