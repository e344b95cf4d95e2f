#include "manager/core/camera_panel_commands.h"

#include "manager/core/camera_moves.h"
#include "manager/core/camera_panel_model.h"
#include "manager/core/camera_panel_texts.h"
#include "manager/core/language_table.h"

namespace mgr {
namespace {
constexpr unsigned kStopIcon = 0x10;  // MB_ICONSTOP
}

int CameraPanelCommands::Apply(int button, int c1094, int c1095, int c1096) {
  const int view = host_.FocusedView();
  LiveCell* cell = host_.ViewCell(view);
  if (cell == nullptr || !IsVisibleView(view) || !BitrateChoiceApplies(cell->State())) return 0;
  const int combo = ApplyButtonCombo(button);
  const int selection = combo == 1094 ? c1094 : combo == 1095 ? c1095 : c1096;
  const int model = cell->Camera() ? cell->Camera()->m_modelNumber : 0;
  const CamCtlScript script = ApplyButtonScript(button, model, selection < 0 ? 0 : selection);
  // Each step on the view clicked; a pause is a timer of the main window.
  int delay = 0;
  for (const CamCtlCall& c : script) {
    if (c.kind != CamCtlCall::Numeric) continue;
    delay += c.pauseMs;
    const int value = static_cast<int>(c.value);
    if (delay == 0) {
      host_.PutCamCtlEx(view, 1, c.id, value, c.size);
    } else {
      DialogHost* host = &host_;
      host_.After(delay, [host, view, c, value] { host->PutCamCtlEx(view, 1, c.id, value, c.size); });
    }
  }
  return static_cast<int>(script.size());
}

bool CameraPanelCommands::BitrateChoice(int value) {
  const int view = host_.FocusedView();
  LiveCell* cell = host_.ViewCell(view);
  if (cell == nullptr || !IsVisibleView(view) || !BitrateChoiceApplies(cell->State())) return false;
  cell->SetMPEG4BitRate(value);
  return true;
}

int CameraPanelCommands::ResolutionChoice(int code) {
  const int view = host_.FocusedView();
  LiveCell* cell = host_.ViewCell(view);
  if (cell == nullptr || !IsVisibleView(view)) return 0;
  CCamInfo* cam = cell->Camera();
  const int model = cam ? cam->m_modelNumber : 0;
  const bool restricted = cam && cam->IsRestrictedLogin();
  switch (DecideResolutionChoice(code, model, restricted, cell->State(), cell->FrameWidth())) {
    case ResolutionDecision::Ignore: return 0;
    case ResolutionDecision::Refuse:
      host_.ShowBox(GetLangText(151, "Resolution is not supported."), "QMX Manager", kStopIcon);
      host_.ShowResolution(view, cell->FrameWidth(), cell->FrameHeight());
      return 0;
    case ResolutionDecision::Send: break;
  }
  const FrameSize size = ResolutionOfChoice(code);
  if (!host_.PutFrameResolution(view, size.height, size.width)) return 0;
  return host_.RunPleaseWait();
}

}  // namespace mgr
