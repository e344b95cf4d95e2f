// The device tree's context menus, its commands and a channel put on a screen by double click.
#include "device_tree_ctrl.h"
#include "live_view_cell.h"
#include "manager/core/cam_info.h"
#include "manager/core/language_table.h"
#include "manager/ui/ctrl_messages.h"
#include "manager_report.h"
#include "menu_tracker.h"
#include "qmx_manager_dlg.h"
#include "ui/message_box.h"

namespace mgr {

// Only an idle channel (picture 1, no view) comes here: a background take keeps its recorder.
void CDeviceTreeCtrl::ShowOnCell(CLiveViewCell& cell, CCamInfo& cam, int c) {
  RecordingControl& control = main_.Recording();
  const RecordingOptions& options = main_.Options();
  if (!control.ConnectCell(cell, cam, false)) return;
  const int view = cell.ViewNumber();
  cam.m_viewIndex[c] = view;
  if (options.audioPresent) {
    if (cam.m_enableSpeaker) {
      cell.SetEnableAudio(true);
      cell.SetListenAudioVolume(options.muted ? -10000 : 0);
    }
    main_.StartTalkBack(main_.MicrophoneOn() && cam.m_enableMic ? &cam : nullptr);
  }
  cam.m_displayFlag[c] = 1;
  cell.SetCamera(&cam);
  cell.SelectChannel(c + 1);
  if (!cell.Preview()) {
    cam.m_viewIndex[c] = -1;
    cam.m_displayFlag[c] = 0;
    cell.SetCamera(nullptr);
    main_.Trace(view, "show", "ok=0");
    return;
  }
  cell.SetCaptionData(main_.CaptionData());
  main_.SetTreeImage(cam, c, 2);
  main_.SelectViewByIndexNoPanel(view);
  main_.Trace(view, "show", "cam=" + std::to_string(main_.SlotOf(&cam)) + " ch=" + std::to_string(c + 1) + " ok=1");
}

void CDeviceTreeCtrl::ContextMenu(ui::TreeItem item, ui::Point client) {
  HideTip();
  const ui::Point at = ClientToScreen(client);
  if (item == 0) {
    TrackMenu(BuildTreeGeneralMenu(), at, this, this);
    return;
  }
  int slot = -1, c = -1;
  if (!Target(item, slot, c)) return;
  CCamInfo& cam = *main_.CameraSlot(slot);
  if (c < 0) {
    main_.SelectViewByIndex(-1, 4);
    SelectItem(item);
    CaptionSwitches captions{};
    for (int i = 0; i < 4; ++i) captions[i] = main_.CaptionSwitchOn(32769 + i);
    TrackMenu(BuildTreeServerMenu(captions), at, this, this);
    return;
  }
  SelectItem(item);
  int state = -1;  // a channel without a cell
  if (CLiveViewCell* cell = cam.m_viewIndex[c] >= 0 ? CellOfChannel(cam, c) : nullptr) {
    ClickCell(cell);
    state = cell->State();
  }
  TrackMenu(BuildTreeChannelMenu(state, cam.m_reserved[c] != 0), at, this, this);
}

void CDeviceTreeCtrl::OnCommand(int id, int code, ui::HWND from) {
  switch (id) {
    case 32769:
    case 32770:
    case 32771:
    case 32772: main_.Send(ui::WM_COMMAND, static_cast<ui::WPARAM>(id), 0); return;
    case kCmdSystemSettings: return SystemSettings();
    case kCmdDeleteServer: NotifyMainWindow(WM_CTRL_CLICKED, kDeviceTreeTriggerId, 0); return;
    case kCmdModifyServer: return ModifyServer();
    case kCmdStartRecording:
    case kCmdReserveRecording:
    case kCmdClose:
    case kCmdStopRecording:
    case kCmdRecordingOptions: return ChannelCommand(id);
    default: DeviceTreeView::OnCommand(id, code, from);
  }
}

void CDeviceTreeCtrl::ChannelCommand(int command) {
  int slot = -1, c = -1;
  if (!Target(GetSelectedItem(), slot, c) || c < 0) return;
  CCamInfo& cam = *main_.CameraSlot(slot);
  const bool shown = cam.m_viewIndex[c] >= 0 && cam.m_displayFlag[c];
  if (command == kCmdStartRecording || command == kCmdReserveRecording) {
    if (const std::string refusal = main_.Recording().DiskShortRefusal(); !refusal.empty()) {
      main_.ShowMessage(refusal.c_str());
      return;
    }
    if (cam.m_viewIndex[c] >= 0 || cam.m_saveFlag[c] || cam.m_reserved[c]) {
      if (shown) main_.Send(ui::WM_COMMAND, static_cast<ui::WPARAM>(command), 0);  // the screen's command
      return;
    }
    return BackgroundCommand(cam, c, command);
  }
  if (shown) {
    main_.Send(ui::WM_COMMAND, static_cast<ui::WPARAM>(command), 0);
    return;
  }
  if (cam.m_viewIndex[c] < 0 || !(cam.m_saveFlag[c] || cam.m_reserved[c])) return;
  RecorderCommand(cam, c, command);
}

void CDeviceTreeCtrl::BackgroundCommand(CCamInfo& cam, int c, int command) {
  const int r = logic_->FreeRecorder();
  if (r < 0) {
    // Every hidden recorder records or waits for a reservation (not a full disk).
    const char* text = GetLangText(131, "All recorders are busy!");
    main_.Trace(-1, "box", "text=" + Quoted(text));
    ui::MessageBox(&main_, text, "QMX Manager", ui::MB_OK | ui::MB_ICONWARNING);
    return;
  }
  CLiveViewCell* recorder = main_.Cell(kVisibleViews + r);
  recorder->SetCamera(&cam);
  const bool ok = Parts().RunRecordingOptions(&main_, cam, c, command, command == kCmdReserveRecording) == ui::IDOK;
  if (!ok) {
    recorder->SetCamera(nullptr);
    return;
  }
  const bool started = logic_->StartBackground(*recorder, cam, c, command);
  main_.Trace(
      recorder->ViewNumber(), command == kCmdStartRecording ? "background" : "reserved",
      "cam=" + std::to_string(main_.SlotOf(&cam)) + " ch=" + std::to_string(c + 1) + (started ? " ok=1" : " ok=0"));
  main_.SaveSettings();
}

void CDeviceTreeCtrl::RecorderCommand(CCamInfo& cam, int c, int command) {
  CLiveViewCell* recorder = main_.Cell(kVisibleViews + cam.m_viewIndex[c]);
  if (recorder == nullptr || recorder->Camera() != &cam) return;
  if (command == kCmdRecordingOptions) {
    const bool reserved = cam.m_reserved[c] != 0;
    if (recorder->State() != kCellCapture && !reserved) return;
    if (Parts().RunRecordingOptions(&main_, cam, c, command, reserved) == ui::IDOK) {
      main_.Recording().ApplyRecordingOptions(*recorder);
    }
    return;
  }
  main_.Recording().CloseChannel(*recorder, command);
  main_.Trace(recorder->ViewNumber(), "closed",
              "cam=" + std::to_string(main_.SlotOf(&cam)) + " ch=" + std::to_string(c + 1));
  main_.SaveSettings();
}

void CDeviceTreeCtrl::ModifyServer() {
  int slot = -1, c = -1;
  if (!Target(GetSelectedItem(), slot, c)) return;
  const ui::TreeItem server = ServerItem(slot);
  if (main_.RunServerDialog(false, slot) != ui::IDOK) return;
  CCamInfo& cam = *main_.CameraSlot(slot);
  SetItemText(server, cam.GetAlias());
  for (ui::TreeItem item = GetChildItem(server); item != 0; item = GetNextSiblingItem(item))
    SetItemText(item, GetItemText(item).substr(0, 5));  // the plain channel name again
  main_.SaveSettings();
}

void CDeviceTreeCtrl::SystemSettings() {
  if (main_.Run().passwordEnabled && Parts().RunPassword(&main_, main_.Run().isAdmin) != ui::IDOK) return;
  main_.RunSystemSettings();
}

}  // namespace mgr
