// The device tree's items, clicks, keys, tip and timers.
#include "device_tree_ctrl.h"

#include "live_view_cell.h"
#include "manager/core/cam_info.h"
#include "manager/core/camera_panel_texts.h"
#include "manager/core/language_table.h"
#include "manager/ui/ctrl_messages.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/value_controls.h"

namespace mgr {
namespace {

constexpr int kTipTicks = 5;  // the tip goes at the fifth tick of its 1 s timer
constexpr unsigned kVkF2 = ui::VK_F1 + 1;

}  // namespace

CDeviceTreeCtrl::CDeviceTreeCtrl(CQMXManagerDlg& main, int id, std::function<int(ui::Point)> onDrop)
    : DeviceTreeView(&main, id, std::move(onDrop)),
      main_(main),
      logic_(std::make_unique<DeviceTreeLogic>(main, main.Recording(), main.Cells(), main.Book(), main.Options())) {
  SetColors(0xFFFFFF, 0x000000);
  const ui::Bitmap strip = ui::Bitmap::FromResource(kTreeImageStrip);
  if (!strip.IsNull()) SetImageList(strip, 16, 0xFF00FF);
}

CDeviceTreeCtrl::~CDeviceTreeCtrl() { Destroy(); }

void CDeviceTreeCtrl::OnDestroy() {
  StopTimers();
  CancelServerDrag();
  HideTip();
}

void CDeviceTreeCtrl::StartSchedule() {
  (void)SetTimer(kScheduleTimer, kSchedulePeriodMs);  // on our own live window: it cannot fail
  (void)Post(ui::WM_TIMER, kScheduleTimer, 0);        // on our own live window: it cannot fail
}

void CDeviceTreeCtrl::StopTimers() {
  (void)KillTimer(kScheduleTimer);  // on our own window, or one already going
  (void)KillTimer(kTipTimer);
}

void CDeviceTreeCtrl::OnTimer(std::uint32_t id) {
  if (id == kScheduleTimer) {
    logic_->CheckSchedule();
  } else if (id == kTipTimer) {
    if (++tipTicks_ >= kTipTicks) HideTip();
  }
}

bool CDeviceTreeCtrl::IsServer(ui::TreeItem item) const { return item != 0 && GetParentItem(item) == 0; }

bool CDeviceTreeCtrl::Target(ui::TreeItem item, int& slot, int& channel) const {
  if (item == 0) return false;
  const ui::TreeItem server = IsServer(item) ? item : GetParentItem(item);
  slot = -1;
  for (int s = 0; s < kMaxCameras; ++s) {
    CCamInfo* cam = main_.CameraSlot(s);
    if (cam && reinterpret_cast<ui::TreeItem>(cam->m_treeItem) == server) slot = s;
  }
  if (slot < 0) return false;
  channel = item == server ? -1 : ChannelIndexOfItemText(GetItemText(item));
  return item == server || channel >= 0;
}

ui::TreeItem CDeviceTreeCtrl::ServerItem(int slot) const {
  CCamInfo* cam = main_.CameraSlot(slot);
  return cam ? reinterpret_cast<ui::TreeItem>(cam->m_treeItem) : 0;
}

ui::TreeItem CDeviceTreeCtrl::ChannelItemOf(int slot, int channel) const {
  ui::TreeItem item = GetChildItem(ServerItem(slot));
  for (int i = 0; item != 0 && i < channel; ++i) item = GetNextSiblingItem(item);
  return item;
}

ui::TreeItem CDeviceTreeCtrl::InsertServer(int slot, CCamInfo& cam, ui::TreeItem after) {
  const ui::TreeItem root = InsertItem(cam.GetAlias(), 0, 0, ui::kTreeRoot, after);
  cam.m_treeItem = reinterpret_cast<void*>(root);
  for (int c = 0; c < cam.GetChannel() && c < kCamChannels; ++c) {
    const int picture = ChannelPictureOfFlags(cam, c);
    InsertItem("CH #" + std::to_string(c + 1), picture, picture, root);
  }
  if (cam.m_nodeExpand) Expand(root, true);
  (void)slot;
  Retag();
  return root;
}

void CDeviceTreeCtrl::Retag() {
  for (int s = 0; s < kMaxCameras; ++s) {
    const ui::TreeItem root = ServerItem(s);
    if (root == 0) continue;
    SetItemData(root, static_cast<std::uintptr_t>(s) << 3);
    int c = 0;
    for (ui::TreeItem item = GetChildItem(root); item != 0; item = GetNextSiblingItem(item), ++c)
      SetItemData(item, (static_cast<std::uintptr_t>(s) << 3) | static_cast<std::uintptr_t>(c + 1));
  }
}

CLiveViewCell* CDeviceTreeCtrl::CellOfChannel(const CCamInfo& cam, int c) const {
  const int index = cam.m_viewIndex[c];
  if (index < 0 || index >= kVisibleViews) return nullptr;
  if (cam.m_displayFlag[c]) return main_.Cell(index);
  if (cam.m_saveFlag[c] || cam.m_reserved[c]) return main_.Cell(kVisibleViews + index);
  return nullptr;
}

// A cell clicked as the mouse does it: on the control's window while that shows.
void CDeviceTreeCtrl::ClickCell(CLiveViewCell* cell) {
  if (cell == nullptr || !IsVisibleView(cell->ViewNumber())) return;
  ui::Window* viewer = cell->ViewerWindow();
  ui::Window* target = viewer && viewer->isVisible() ? viewer : cell;
  const ui::LPARAM at = ui::PointToLParam(target->width() / 2, target->height() / 2);
  target->Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
  target->Send(ui::WM_LBUTTONUP, 0, at);
}

void CDeviceTreeCtrl::ShowServerTip(CCamInfo& cam, ui::Point client) {
  tipText_ = ServerInfoText(cam);
  const ui::Rect tree = ScreenRect();
  const ui::Point at{tree.left + 90, ClientToScreen(client).y + 2};
  ui::ShowToolTipAt(at, GetLangText(66, "Server Info."), tipText_, this);
  tipTicks_ = 0;
  (void)SetTimer(kTipTimer, 1000);  // on our own live window: it cannot fail
  main_.Trace(-1, "tooltip", "text=" + Quoted(tipText_));
}

void CDeviceTreeCtrl::HideTip() {
  (void)KillTimer(kTipTimer);  // on our own live window: it cannot fail
  if (!tipText_.empty()) ui::HideToolTip();
  tipText_.clear();
}

void CDeviceTreeCtrl::Click(ui::TreeItem item, ui::Point client) {
  HideTip();
  if (item == 0) {
    main_.SelectViewByIndex(-1, 4);
    return;
  }
  SelectItem(item);
  int slot = -1, c = -1;
  if (!Target(item, slot, c)) return;
  CCamInfo& cam = *main_.CameraSlot(slot);
  if (c < 0) return ShowServerTip(cam, client);
  const int picture = GetItemImage(item);
  if (picture == 1 || picture == 3) {
    main_.SelectViewByIndex(-1, 4);
    return;
  }
  if (cam.m_viewIndex[c] >= 0 && cam.m_displayFlag[c]) ClickCell(main_.Cell(cam.m_viewIndex[c]));
  else if (cam.m_saveFlag[c]) main_.SelectViewByIndex(-1, 4);
}

void CDeviceTreeCtrl::DoubleClick(ui::TreeItem item) {
  if (inDoubleClick_ || item == 0 || GetItemImage(item) != 1) return;
  int slot = -1, c = -1;
  if (!Target(item, slot, c) || c < 0) return;
  inDoubleClick_ = true;
  CCamInfo& cam = *main_.CameraSlot(slot);
  CLiveViewCell* cell = nullptr;
  if (cam.m_viewIndex[c] == -1) {
    for (int k = 0; k < kScreenPositions && cell == nullptr; ++k) {
      const int view = main_.Cells().screenMap[k];
      CLiveViewCell* candidate = view < kVisibleViews ? main_.Cell(view) : nullptr;
      if (candidate && candidate->State() == kCellIdle && candidate->ReconnectReason() == 0 &&
          candidate->Camera() == nullptr)
        cell = candidate;
    }
  }
  if (cell == nullptr) {
    main_.Trace(-1, "box", "text=" + Quoted(GetLangText(132, "Screens are full!")));
    ui::MessageBox(&main_, GetLangText(132, "Screens are full!"), "Warning", ui::MB_OK | ui::MB_ICONWARNING);
    inDoubleClick_ = false;
    return;
  }
  ShowOnCell(*cell, cam, c);
  inDoubleClick_ = false;
}

void CDeviceTreeCtrl::KeyDown(unsigned vk) {
  if (vk == ui::VK_DELETE && IsServer(GetSelectedItem())) NotifyMainWindow(WM_CTRL_CLICKED, kDeviceTreeTriggerId, 0);
}

void CDeviceTreeCtrl::KeyUp(unsigned vk) {
  if (vk == ui::VK_ESCAPE && dragging_) CancelServerDrag();
}

void CDeviceTreeCtrl::OnKeyDown(unsigned vk) {
  if (vk == kVkF2) return SkipDefault();  // no label editing
  KeyDown(vk);
  if (vk == ui::VK_DELETE) SkipDefault();
}

void CDeviceTreeCtrl::OnKeyUp(unsigned vk) {
  KeyUp(vk);
  if (vk == kVkF2) SkipDefault();
}

bool CDeviceTreeCtrl::OnReflectedNotify(ui::NotifyInfo& n, ui::LRESULT& result) {
  result = 0;
  switch (n.code) {
    case ui::NM_CLICK: Click(n.handle, n.point); return true;
    case ui::NM_DBLCLK: DoubleClick(n.handle); return true;
    case ui::NM_RCLICK: ContextMenu(n.handle, n.point); return true;
    case ui::TVN_BEGINDRAG:
      if (IsServer(n.handle)) {
        BeginServerDrag(n.handle, n.point);
      } else if (n.handle != 0) {
        // A channel goes to a screen: the drop target there decides.
        DragState& drag = main_.Drag();
        drag.pressOnTree = true;
        drag.pressOnView = false;
        SelectItem(n.handle);
        ui::DragData d;
        d.source = this;
        d.kind = kDragChannel;
        d.value = n.handle;
        (void)ui::BeginDrag(d, ui::DROPEFFECT_COPY | ui::DROPEFFECT_MOVE | ui::DROPEFFECT_LINK);  // one drag at a time
      }
      return true;
    case ui::TVN_ITEMEXPANDED: {
      int slot = -1, c = -1;
      if (Target(n.handle, slot, c) && c < 0) main_.CameraSlot(slot)->m_nodeExpand = IsExpanded(n.handle) ? 1 : 0;
      return true;
    }
    default: return false;
  }
}

}  // namespace mgr
