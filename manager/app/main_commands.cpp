// The rows of the main window's handler tables for its panel's buttons and sliders, its audio
// and output switches and its menus' camera commands.
#include "main_commands.h"

#include <cstdio>

#include "live_view_cell.h"
#include "manager/core/cam_info.h"
#include "manager/core/camera_panel_texts.h"
#include "manager/core/language_table.h"
#include "manager/ui/ctrl_messages.h"
#include "manager/ui/hold_button.h"
#include "manager_report.h"
#include "menu_tracker.h"
#include "qmx_manager_dlg.h"
#include "ui/cursors.h"
#include "ui/message_box.h"
#include "ui/messaging.h"
#include "ui/url_open.h"
#include "ui/value_controls.h"
#include "ui/window_hooks.h"
#include "ui/window_move.h"

namespace mgr {
namespace {

constexpr int kPanButtons[] = {1043, 1044, 1045, 1046};
constexpr int kPtzIds[] = {6112, 6113, 6114, 6115, 6116};

}  // namespace

CMainCommands::CMainCommands(CQMXManagerDlg& dlg)
    : dlg_(dlg), runner_([&dlg](int view) { return dlg.Cell(view); }, [&dlg] { return dlg.RunPtzPad(); }) {
  RegisterClicks();
  RegisterHolds();
  RegisterSliders();
  RegisterCommands();
  RegisterAudio();
  dlg_.screenMenuHook = [this](CLiveViewCell& cell, int x, int y) { ShowScreenMenu(cell, x, y); };
  // A press on the window's body moves the window, as a press on its caption would.
  ui::HookWindow(
      dlg_.hwnd(),
      [this](ui::HWND, ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp, const ui::NextHandler& next) -> ui::LRESULT {
        if (msg == ui::WM_LBUTTONDOWN && !dlg_.IsFullScreen())
          ui::BeginCaptionMove(&dlg_, dlg_.ClientToScreen({ui::XFromLParam(lp), ui::YFromLParam(lp)}));
        return next(msg, wp, lp);
      });
}

CMainCommands::~CMainCommands() { runner_.Cancel(); }

CLiveViewCell* CMainCommands::Selected() const {
  const int v = dlg_.SelectedView();
  return IsVisibleView(v) ? dlg_.Cell(v) : nullptr;
}

int CMainCommands::SelectedState() const {
  CLiveViewCell* cell = Selected();
  return cell ? cell->State() : kCellIdle;
}

int CMainCommands::SelectedModel() const {
  CLiveViewCell* cell = Selected();
  return cell && cell->Camera() ? cell->Camera()->m_modelNumber : 0;
}

void CMainCommands::PanelButton(int id, bool press, std::uint32_t value) {
  const int state = SelectedState();
  if (state == kCellIdle || state == kCellCapture) return;  // usable: connected and shown
  bool zoomMenu = false;
  runner_.Run(dlg_.SelectedView(), PanelButtonScript(id, SelectedModel(), press, value, &zoomMenu));
  if (zoomMenu) ZoomMenu();
}

void CMainCommands::CameraCommand(const CamCtlScript& script) {
  const int state = SelectedState();
  if (state != kCellPreview && state != kCellPreviewCapture) return;
  runner_.Run(dlg_.SelectedView(), script);
}

void CMainCommands::ZoomMenu() {
  MenuEntries zoom;
  for (int n = 1; n <= 8; ++n) {
    MenuSpec m;
    m.id = kZoomCommandFirst + n - 1;
    m.text = "x" + std::to_string(n);
    zoom.push_back(m);
  }
  const ui::Point at = ui::CursorPos();
  TrackMenu(zoom, {at.x, at.y - 148}, &dlg_, &dlg_);
}

void CMainCommands::RegisterClicks() {
  for (int id : {1041, 1042, 1043, 1044, 1045, 1046, 1048, 1049, 1051, 1055})
    dlg_.OnClickId(id, [this](ui::WPARAM id, ui::LPARAM) { PanelButton(static_cast<int>(id), false, 0); });
  for (int id : kPtzIds)
    dlg_.OnClickId(id, [this](ui::WPARAM id, ui::LPARAM) { ControlPtzMenu(static_cast<int>(id), 0, 1); });
  dlg_.OnClickId(1100, [this](ui::WPARAM, ui::LPARAM) { ControlPtzMenu(1100, 0, 1); });
  dlg_.OnClickId(1533, [this](ui::WPARAM, ui::LPARAM) { OutputButton(false); });
  dlg_.OnClickId(1029, [this](ui::WPARAM, ui::LPARAM) { AddServer(); });
  dlg_.OnClickId(1030, [this](ui::WPARAM, ui::LPARAM) { StartViewer(); });
  dlg_.OnClickId(1053, [this](ui::WPARAM, ui::LPARAM) { ScanDrive(); });
  dlg_.OnNoticeId(ui::WM_NOTIFY, 1035, [this](ui::WPARAM, ui::LPARAM code) {
    if (code == 133) DriveChosen();
  });
  dlg_.OnClickId(1215, [this](ui::WPARAM, ui::LPARAM) { StartMixer(); });
  dlg_.OnClickId(1039, [this](ui::WPARAM, ui::LPARAM) { DeleteServer(dlg_.SelectedServerSlot()); });
  dlg_.OnClickId(1040, [this](ui::WPARAM, ui::LPARAM) {
    if (ui::Window* tree = dlg_.Tree()) tree->Send(ui::WM_COMMAND, kCmdModifyServer, 0);
  });
}

void CMainCommands::RegisterHolds() {
  for (int id : {1041, 1042, 1043, 1044, 1045, 1046, 1049, 1051})
    dlg_.OnHoldId(id, [this](ui::WPARAM id, ui::LPARAM v) {
      PanelButton(static_cast<int>(id), true, static_cast<std::uint32_t>(v));
    });
  for (int id : kPtzIds)
    dlg_.OnHoldId(id, [this](ui::WPARAM id, ui::LPARAM v) {
      ControlPtzMenu(static_cast<int>(id), static_cast<std::uint32_t>(v), 0);
    });
  dlg_.OnHoldId(1533, [this](ui::WPARAM, ui::LPARAM) { OutputButton(true); });
}

void CMainCommands::RegisterSliders() {
  for (int slider : {1080, 1081, 1082}) {
    dlg_.OnNoticeId(WM_SLIDER_POS, slider, [this](ui::WPARAM id, ui::LPARAM pos) {
      const int b = static_cast<int>(pos);
      PanelParts* panel = dlg_.Panel();
      if (panel == nullptr) return;
      char tip[300];
      std::snprintf(tip, sizeof tip, "%s %d", GetLangText(28, "Current Speed :"), b);
      if (ui::Window* w = panel->Button(static_cast<int>(id))) ui::SetToolTip(w, tip);
      auto move = [panel](int button, int pan, int tilt, int zoom) {
        if (auto* h = dynamic_cast<CHoldButton*>(panel->Button(button))) h->SetPtzMove(pan, tilt, zoom);
      };
      auto value = [panel](int button, int v) {
        if (auto* h = dynamic_cast<CHoldButton*>(panel->Button(button))) h->SetPtzValue(v);
      };
      switch (id) {
        case 1080:
          move(1044, -b, 0, 0);
          move(1045, b, 0, 0);
          move(1046, 0, -b, 0);
          move(1043, 0, b, 0);
          break;
        case 1081:
          value(1051, -b);
          value(1049, b);
          break;
        case 1082:
          move(1042, 0, 0, -b);
          move(1041, 0, 0, b);
          break;
        default: break;
      }
    });
  }
  (void)kPanButtons;
}

void CMainCommands::RegisterCommands() {
  for (int cmd : {32773, 32774, 32785, 32786, 32789, 32790, 32791, 32792, 32793, 32794, 32795, 32796})
    dlg_.OnCommandId(cmd,
                     [this](ui::WPARAM id, ui::LPARAM) { CameraCommand(MenuCommandScript(static_cast<int>(id))); });
  for (int cmd = kZoomCommandFirst; cmd <= kZoomCommandLast; ++cmd)
    dlg_.OnCommandId(cmd, [this](ui::WPARAM id, ui::LPARAM) {
      if (Selected() != nullptr && SelectedState() != kCellIdle)
        runner_.Run(dlg_.SelectedView(), ZoomCommandScript(static_cast<int>(id)));
    });
  dlg_.OnCommandId(kCmdWebLink, [this](ui::WPARAM, ui::LPARAM) { WebLink(); });
  // The menu's microphone and speaker items are clicks on the panel's buttons.
  auto clickButton = [this](int button) {
    ui::Window* b = dlg_.Panel() ? dlg_.Panel()->Button(button) : nullptr;
    if (b) b->Send(ui::WM_LBUTTONUP, 0, ui::PointToLParam(1, 1));
    else dlg_.Send(WM_CTRL_CLICKED, static_cast<ui::WPARAM>(button), 0);
  };
  dlg_.OnCommandId(32783, [clickButton](ui::WPARAM, ui::LPARAM) { clickButton(1071); });
  dlg_.OnCommandId(kCmdMicrophone, [clickButton](ui::WPARAM, ui::LPARAM) { clickButton(1071); });
  dlg_.OnCommandId(kCmdSpeaker, [clickButton](ui::WPARAM, ui::LPARAM) { clickButton(1070); });
}

void CMainCommands::RegisterAudio() {
  dlg_.OnClickId(1070, [this](ui::WPARAM, ui::LPARAM) { ListenMute(); });
  dlg_.OnClickId(1071, [this](ui::WPARAM, ui::LPARAM) { TalkBackSwitch(); });
  dlg_.OnClickId(6117, [this](ui::WPARAM, ui::LPARAM) { dlg_.SetSendAudioType(1); });
  dlg_.OnClickId(6118, [this](ui::WPARAM, ui::LPARAM) { dlg_.SetSendAudioType(0); });
  dlg_.OnNoticeId(WM_CTRL_RCLICKED, 1071, [this](ui::WPARAM, ui::LPARAM) { TalkChannels(); });
  for (int id = 6119; id <= 6134; ++id)
    dlg_.OnNoticeId(WM_CTRL_HOVER, id,
                    [this](ui::WPARAM id, ui::LPARAM) { TalkChannelHover(static_cast<int>(id) - 6119); });
}

void CMainCommands::ListenMute() {
  const bool muted = !dlg_.Mute();
  dlg_.SetMuted(muted);
  CLiveViewCell* cell = Selected();
  if (cell && (cell->StateWord() & 0xFF00)) cell->SetListenAudioVolume(muted ? -10000 : 0);
  if (PanelParts* panel = dlg_.Panel()) panel->SetButtonState(1070, !muted);
  dlg_.Trace(dlg_.SelectedView(), "speaker", muted ? "on=0" : "on=1");
}

void CMainCommands::TalkBackSwitch() {
  const bool on = !dlg_.MicrophoneOn();
  if (dlg_.Options().sendAudioType == 1) {
    CLiveViewCell* cell = Selected();
    if (cell == nullptr || cell->State() == kCellIdle) return;  // no connected view: nothing happens
    dlg_.SetMicrophoneOn(on);
    CCamInfo* cam = cell->Camera();
    dlg_.StartTalkBack(on && cam && cam->m_enableMic ? cam : nullptr);
  } else {
    dlg_.SetMicrophoneOn(on);
    dlg_.StartTalkBack(nullptr);  // the masked channels, or none with the microphone off
  }
  if (PanelParts* panel = dlg_.Panel()) panel->SetButtonState(1071, on);
  dlg_.Trace(dlg_.SelectedView(), "microphone", on ? "on=1" : "on=0");
}

void CMainCommands::OutputButton(bool press) {
  CLiveViewCell* cell = Selected();
  const int state = SelectedState();
  if (cell == nullptr || (state != kCellPreview && state != kCellPreviewCapture)) return;
  CCamInfo* cam = cell->Camera();
  if (cam == nullptr || cam->IsRestrictedLogin()) return;
  const bool toggle = dlg_.Settings().ini.doutMode == 1;
  if (press) {
    if (!toggle) cell->SetCameraDigitalOutput(true);  // on while pressed
    return;
  }
  if (!toggle) {
    cell->SetCameraDigitalOutput(false);
    return;
  }
  cam->m_outputState[0] = cam->m_outputState[0] ? 0 : 1;
  cell->SetCameraDigitalOutput(cam->m_outputState[0] != 0);
  if (PanelParts* panel = dlg_.Panel()) panel->SetButtonState(1533, cam->m_outputState[0] != 0);
}

void CMainCommands::WebLink() {
  CLiveViewCell* cell = Selected();
  CCamInfo* cam = cell ? cell->Camera() : nullptr;
  if (cam == nullptr || cam->GetAddress()[0] == '\0') return;
  const std::string url = WebLinkUrl(cam->GetAddress());
  const win::ErrorCode rc = url.empty() ? win::ERROR_INVALID_PARAMETER : ui::OpenUrl(url);
  dlg_.Trace(cell->ViewNumber(), "weblink", "url=" + Quoted(url) + " ok=" + (rc == win::ERROR_SUCCESS ? "1" : "0"));
}

}  // namespace mgr
