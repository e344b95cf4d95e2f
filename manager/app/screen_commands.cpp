// The screen menu of a view and the camera movement of the PTZ pad and menu button.
#include "debug/udp_debug_printf.h"
#include "live_view_cell.h"
#include "main_commands.h"
#include "manager/core/cam_info.h"
#include "menu_tracker.h"
#include "qmx_manager_dlg.h"

namespace mgr {

void CMainCommands::ShowScreenMenu(CLiveViewCell& cell, int x, int y) {
  const int state = cell.State();
  if (state == kCellIdle) {
    // An idle screen has a menu only in full-screen mode: the lock.
    if (dlg_.IsFullScreen())
      TrackMenu(BuildFullScreenLockMenu(dlg_.Settings().node.lockFullScreen != 0), {x, y}, &dlg_, &dlg_);
    return;
  }
  const ManagerIni& ini = dlg_.Settings().ini;
  ScreenMenuState s;
  s.state = state;
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  s.reserved = cam != nullptr && c >= 0 && cam->m_reserved[c] != 0;
  s.fullScreen = dlg_.IsFullScreen();
  s.locked = dlg_.Settings().node.lockFullScreen != 0;
  s.audioConsole = ini.enableAudioConsole != 0;
  s.externalDevice = ini.enableExternalDevice != 0;
  s.aux1 = ini.aux1;
  s.aux2 = ini.aux2;
  s.lightMenu = ini.enableLightMenu != 0;
  s.lightName = ini.lightMenuName;
  s.camMenu = ini.enableCamMenu != 0;
  s.camName = ini.camMenuName;
  s.microphoneOn = dlg_.MicrophoneOn();
  s.speakerMuted = dlg_.Mute();
  for (int i = 0; i < 4; ++i) s.captions[i] = dlg_.CaptionSwitchOn(32769 + i);
  TrackMenu(BuildScreenMenu(s), {x, y}, &dlg_, &dlg_);
}

int CMainCommands::ControlPtzMenu(int id, std::uint32_t move, int click) {
  CLiveViewCell* cell = Selected();
  const int state = cell ? cell->State() : kCellIdle;
  if (cell == nullptr || state == kCellIdle || state == kCellCapture) return -1;
  const int model = cell->Camera() ? cell->Camera()->m_modelNumber : 0;
  UdpDebugPrintf("[ControlPtzMenu] Model No. %d, UP%d", model, click);
  runner_.Run(cell->ViewNumber(), PtzMoveScript(id, model, click != 0, move));
  return -1;
}

}  // namespace mgr
