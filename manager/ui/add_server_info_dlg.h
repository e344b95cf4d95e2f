#pragma once
// CAddServerInfoDlg (template 105): registers a device with the manager (add mode) or changes a
// registered one (modify mode). In add mode the address is typed (manual form) or picked from
// the devices that answered a LAN search or a remote scan (list form, 430 x 395); the dialog is
// the discovery module's notify window from the first switch to the list until it ends. OK
// checks the fields and fills the camera record of the slot (add: a new slot, the last index
// grown); the caller saves the settings and rebuilds the tree.
#include <string>

#include "manager/core/dialog_host.h"
#include "manager/core/server_info_model.h"
#include "manager/ui/counted_dialog.h"

namespace mgr {

class CAddServerInfoDlg : public CCountedDialog {
 public:
  // Control ids.
  static constexpr int kList = 1004, kServerType = 1167, kFps = 1059, kChannelSpin = 1003, kFormToggle = 1222;
  static constexpr int kEnableMic = 1217, kEnableSpeaker = 1216, kGuest = 1010, kMicPort = 1171, kSpeakerPort = 1176;
  static constexpr int kTcp = 1012, kUdp = 1017, kMjpeg = 1013, kRgb24 = 1014, kInternalCodec = 1076;
  static constexpr int kRefresh = 1223, kScan = 1226, kRemoteAddress = 1011, kRemotePort = 1174;
  static constexpr int kName = 1001, kAddress = 1005, kPort = 1006, kChannels = 1007, kId = 1008, kPassword = 1009;
  static constexpr int kManualHeight = 240, kListHeight = 395, kWidth = 430;

  // add: add mode (slot ignored) or modify mode of the camera in slot.
  CAddServerInfoDlg(ui::Window* parent, DialogHost& host, bool add, int slot);
  ~CAddServerInfoDlg() override;

  // The slot filled (add mode after OK) or edited.
  int Slot() const { return slot_; }
  bool ManualForm() const { return manual_; }
  bool Restricted() const { return restricted_; }
  bool IsNotifyWindow() const { return notifying_; }
  const FoundDeviceList& Found() const { return found_; }
  // The fields as OK would read them.
  ServerForm Form() const;

 protected:
  bool OnInitDialog() override;
  ui::LRESULT WindowProc(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;
  void OnCommand(int id, int code, ui::HWND from) override;
  ui::LRESULT OnNotify(int id, const ui::NotifyInfo& n) override;
  void OnOK() override;
  void OnDestroy() override;

 private:
  static ui::DialogTemplate Template();
  void InitTexts();
  void InitAdd();
  void InitModify(const CCamInfo& cam);
  void ToggleForm();
  void Refresh();
  void Scan();
  void OnFound(const std::uint8_t* record);
  void OnListSelection();
  void OnGuest();
  void OnSpeaker();
  void OnServerType();
  void EnableAudioButtons(bool haveItemOrCapable);
  void ReleaseNotify();
  int Ask(const std::string& text, unsigned icon);

  DialogHost& host_;
  bool add_;
  int slot_;
  bool manual_ = false;
  bool restricted_ = false;
  bool notifying_ = false;
  bool searched_ = false;
  bool audioCapable_ = true;
  int listModelCode_ = -1;
  FoundDeviceList found_;
};

}  // namespace mgr
