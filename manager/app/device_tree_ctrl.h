#pragma once
// CDeviceTreeCtrl: the device tree of the main window (1026). Servers at the root in the order
// of the camera slots, their channels below ("CH #n", the channel's state picture). Clicks
// select and show a server's tip, a double click puts a channel on the first free screen, the
// context menus run the channel's and server's commands (background and reserved takes on the
// hidden recorders), a server dragged onto another is put before it, a channel dragged onto a
// screen is shown there. Its own 21 s timer runs the hidden recorders' weekly schedule.
#include <memory>
#include <string>

#include "device_tree_view.h"
#include "manager/core/device_tree_logic.h"
#include "manager/core/menu_model.h"
#include "ui/drag_picture.h"

namespace mgr {

class CQMXManagerDlg;
class CLiveViewCell;

class CDeviceTreeCtrl : public DeviceTreeView {
 public:
  static constexpr std::uint32_t kScheduleTimer = 4, kTipTimer = 5;
  static constexpr std::uint32_t kSchedulePeriodMs = 21000;
  static constexpr int kTreeImageStrip = 130;  // bitmap: the server picture and channel pictures 1..9
  static constexpr int kDragImage = 256;       // bitmap: the dragged server (63 x 13)

  CDeviceTreeCtrl(CQMXManagerDlg& main, int id, std::function<int(ui::Point client)> onDrop);
  ~CDeviceTreeCtrl() override;

  DeviceTreeLogic& Logic() { return *logic_; }
  // Arms the schedule (21 s) and runs it once as soon as the window's loop runs.
  void StartSchedule();
  // Kills both timers (shutdown: no take may start while the window closes).
  void StopTimers();

  // A server's item and its channels, inserted before `before` (kTreeLast: at the end); the
  // channels' pictures from their flags. The item handle is kept in the camera.
  ui::TreeItem InsertServer(int slot, CCamInfo& cam, ui::TreeItem after);
  // The items' data after the camera slots moved (slot << 3 | channel + 1).
  void Retag();
  // The camera slot and channel (0..3, -1 for a server item) of an item; false for none.
  bool Target(ui::TreeItem item, int& slot, int& channel) const;
  ui::TreeItem ServerItem(int slot) const;
  ui::TreeItem ChannelItemOf(int slot, int channel) const;

  // What the mouse and keys do, callable directly (the scripted driver).
  void Click(ui::TreeItem item, ui::Point client);
  void DoubleClick(ui::TreeItem item);
  void ContextMenu(ui::TreeItem item, ui::Point client);
  bool BeginServerDrag(ui::TreeItem item, ui::Point client);
  void KeyDown(unsigned vk);
  void KeyUp(unsigned vk);
  bool ServerDragging() const { return dragging_; }
  // The server tip as shown (empty while hidden).
  const std::string& TipText() const { return tipText_; }

 protected:
  bool OnReflectedNotify(ui::NotifyInfo& info, ui::LRESULT& result) override;
  void OnKeyDown(unsigned vk) override;
  void OnKeyUp(unsigned vk) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnTimer(std::uint32_t id) override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnDestroy() override;

 private:
  void ShowOnCell(CLiveViewCell& cell, CCamInfo& cam, int channel);
  void ShowServerTip(CCamInfo& cam, ui::Point client);
  void HideTip();
  void ChannelCommand(int command);
  void BackgroundCommand(CCamInfo& cam, int channel, int command);
  void RecorderCommand(CCamInfo& cam, int channel, int command);
  void ModifyServer();
  void SystemSettings();
  void ClickCell(CLiveViewCell* cell);
  CLiveViewCell* CellOfChannel(const CCamInfo& cam, int channel) const;
  void ServerDragMove(ui::Point client);
  void ServerDrop(ui::Point client);
  void CancelServerDrag();
  bool IsServer(ui::TreeItem item) const;

  CQMXManagerDlg& main_;
  std::unique_ptr<DeviceTreeLogic> logic_;
  bool inDoubleClick_ = false;
  // The server drag.
  bool dragging_ = false;
  ui::TreeItem dragItem_ = 0, dropItem_ = 0;
  ui::Point dragStart_{};
  ui::DragPicture dragPicture_;
  // The server tip.
  std::string tipText_;
  int tipTicks_ = 0;
};

}  // namespace mgr
