// What the main window offers its commands' part and its device tree: the caption switches,
// the tree's selected server, and the dialogs they open.
#include "device_tree_ctrl.h"
#include "manager/ui/main_window_parts.h"
#include "manager/ui/talk_channel_dlg.h"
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

// The dialogs of the commands and the tree, from the parts factory over this window as their
// host (a scripted run gets their default answers without showing them).
int CQMXManagerDlg::RunPtzPad() {
  Trace(SelectedView(), "ptzpad", "");
  return Parts().RunPtzPad(this, IsFullScreen());
}

int CQMXManagerDlg::RunServerDialog(bool add, int slot) {
  Trace(-1, "serverdialog", std::string(add ? "add=1" : "add=0") + " slot=" + std::to_string(slot));
  int filled = -1;
  return Parts().RunAddServer(this, *this, add, slot, &filled);
}

int CQMXManagerDlg::RunSystemSettings() {
  Trace(-1, "settingsdialog", "");
  return Parts().RunSystemSettings(this, *this);
}

int CQMXManagerDlg::RunTalkChannel(const TalkChannelChoice& setup) {
  std::string views;
  for (int v = 0; v < 16; ++v) views += setup.talk[static_cast<std::size_t>(v)] ? '1' : '0';
  Trace(-1, "talkchannels",
        std::string("single=") + (setup.single ? "1" : "0") + " views=" + views +
            " division=" + std::to_string(setup.division));
  TalkChannelSetup s;
  s.single = setup.single;
  s.talk = setup.talk;
  s.division = setup.division;
  return Parts().RunTalkChannel(this, s);
}

void CQMXManagerDlg::SetTalkChannelInfo(const std::string& text) {
  Trace(-1, "talkinfo", "text=" + Quoted(text));
  Parts().SetTalkChannelInfo(text);
}

}  // namespace mgr
