// What the main window offers its commands' part and its device tree: the caption switches,
// the tree's selected server, and the dialogs they open.
#include "device_tree_ctrl.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"

namespace mgr {

bool CQMXManagerDlg::CaptionSwitchOn(int command) const {
  static constexpr int kSwitch[4] = {2, 0, 1, 3};  // as CaptionCommand keeps them
  const int i = command - kCmdCaptionFirst;
  return i >= 0 && i < 4 && settings_->node.captionInfo[kSwitch[i]] != 0;
}

int CQMXManagerDlg::SelectedServerSlot() const {
  int slot = -1, channel = -1;
  if (deviceTree_ == nullptr || !deviceTree_->Target(deviceTree_->GetSelectedItem(), slot, channel) || channel >= 0)
    return -1;
  return slot;
}

// The small dialogs come from the dialogs' part of the factory; until they are there, a
// scripted run answers OK for the pad and nothing opens.
int CQMXManagerDlg::RunPtzPad() {
  Trace(SelectedView(), "ptzpad", "");
  return ui::IDOK;
}

int CQMXManagerDlg::RunServerDialog(bool add, int slot) {
  Trace(-1, "serverdialog", std::string(add ? "add=1" : "add=0") + " slot=" + std::to_string(slot));
  return ui::IDCANCEL;
}

int CQMXManagerDlg::RunSystemSettings() {
  Trace(-1, "settingsdialog", "");
  return ui::IDCANCEL;
}

int CQMXManagerDlg::RunTalkChannel(const TalkChannelChoice& setup) {
  std::string views;
  for (int v = 0; v < 16; ++v) views += setup.talk[static_cast<std::size_t>(v)] ? '1' : '0';
  Trace(-1, "talkchannels", std::string("single=") + (setup.single ? "1" : "0") + " views=" + views +
                                " division=" + std::to_string(setup.division));
  return ui::IDOK;
}

void CQMXManagerDlg::SetTalkChannelInfo(const std::string& text) { Trace(-1, "talkinfo", "text=" + Quoted(text)); }

}  // namespace mgr
