// The talk channel dialog from the talk-back button's right click, and its cells' information.
#include "main_commands.h"
#include "manager/core/camera_panel_texts.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"

namespace mgr {

void CMainCommands::TalkChannels() {
  CQMXManagerDlg::TalkChannelChoice setup;
  setup.single = dlg_.Options().sendAudioType == 1;
  const auto mask = static_cast<std::uint32_t>(dlg_.Settings().node.multiSendAudioMask);
  for (int v = 0; v < kVisibleViews; ++v) setup.talk[static_cast<std::size_t>(v)] = ((mask >> v) & 1) != 0;
  setup.division = dlg_.Division();
  // The switch off and no view chosen while the dialog runs: its cells pick the views.
  dlg_.SetMicrophoneOn(false);
  if (PanelParts* panel = dlg_.Panel()) panel->SetButtonState(1071, false);
  dlg_.SelectViewByIndex(-1, 0);
  dlg_.StopTalkBack();
  dlg_.RunTalkChannel(setup);
  if (dlg_.Options().sendAudioType == 0 && dlg_.Panel() != nullptr)
    if (ui::Window* mic = dlg_.Panel()->Button(1071)) mic->EnableWindow(true);
}

void CMainCommands::TalkChannelHover(int view) {
  dlg_.SetTalkChannelInfo(TalkChannelInfoText(dlg_.Settings().cameras, view));
}

}  // namespace mgr
