#include "manager/core/camera_panel_commands.h"

#include "manager/core/camera_panel_model.h"
#include "manager/core/language_table.h"

namespace mgr {
namespace {
constexpr unsigned kStopIcon = 0x10;  // MB_ICONSTOP
}

int CameraPanelCommands::Apply(int button, int c1094, int c1095, int c1096) {
  const int view = host_.FocusedView();
  LiveCell* cell = host_.Cell(view);
  if (cell == nullptr || !IsVisibleView(view)) return 0;
  const int model = cell->Camera() ? cell->Camera()->m_modelNumber : 0;
  const auto commands = ApplyCamCtlCommands(button, cell->State(), model, c1094, c1095, c1096);
  int delay = 0;
  for (const CamCtlCommand& c : commands) {
    delay += c.delayBeforeMs;
    if (delay == 0) {
      host_.PutCamCtlEx(view, 1, c.control, c.value, c.size);
    } else {
      DialogHost* host = &host_;
      host_.After(delay, [host, view, c] { host->PutCamCtlEx(view, 1, c.control, c.value, c.size); });
    }
  }
  return static_cast<int>(commands.size());
}

bool CameraPanelCommands::BitrateChoice(int value) {
  const int view = host_.FocusedView();
  LiveCell* cell = host_.Cell(view);
  if (cell == nullptr || !IsVisibleView(view) || !BitrateChoiceApplies(cell->State())) return false;
  cell->SetMPEG4BitRate(value);
  return true;
}

int CameraPanelCommands::ResolutionChoice(int code) {
  const int view = host_.FocusedView();
  LiveCell* cell = host_.Cell(view);
  if (cell == nullptr || !IsVisibleView(view)) return 0;
  CCamInfo* cam = cell->Camera();
  const int model = cam ? cam->m_modelNumber : 0;
  const bool restricted = cam && cam->IsRestrictedLogin();
  switch (DecideResolutionChoice(code, model, restricted, cell->State(), cell->FrameWidth())) {
    case ResolutionDecision::Ignore: return 0;
    case ResolutionDecision::Refuse:
      host_.Box(GetLangText(151, "Resolution is not supported."), "QMX Manager", kStopIcon);
      host_.ShowResolution(view, cell->FrameWidth(), cell->FrameHeight());
      return 0;
    case ResolutionDecision::Send: break;
  }
  const ResolutionChoiceSize size = kResolutionSizes[static_cast<std::size_t>(code)];
  if (!host_.PutFrameResolution(view, size.height, size.width)) return 0;
  return host_.RunPleaseWait();
}

}  // namespace mgr
