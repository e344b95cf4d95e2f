#pragma once
// CSystemSettingDlg (template 238): "Manager Sys. Setting", locked until "System Set" (1085):
// the file-roll interval (1077), the disk-full limit (1078), the deletion unit (1079), "Change
// Save Folder" (1072) and the tab pages "Password" (CPasswordPage, offered only with a network
// card) and "Remote Con." (CRemoteConPage). OK applies the password page, stores the three
// choices, saves the settings (a failed save keeps it open) and restarts the space keeper.
#include "manager/core/dialog_host.h"
#include "manager/ui/counted_dialog.h"
#include "ui/font.h"

namespace mgr {

class CPasswordPage;
class CRemoteConPage;

class CSystemSettingDlg : public CCountedDialog {
 public:
  static constexpr int kSystemSet = 1085, kInterval = 1077, kDiskFull = 1078, kDeleteUnit = 1079, kTab = 1236,
                       kChangeFolder = 1072;
  CSystemSettingDlg(ui::Window* parent, DialogHost& host);
  ~CSystemSettingDlg() override;

  bool Unlocked() const { return unlocked_; }
  CPasswordPage* PasswordPage() const { return passwordPage_; }
  CRemoteConPage* RemotePage() const { return remotePage_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  ui::LRESULT OnNotify(int id, const ui::NotifyInfo& n) override;
  void OnOK() override;
  void OnSysCommand(ui::WPARAM) override {}

 private:
  static ui::DialogTemplate Template();
  void Unlock(bool on);
  void ShowTab(int tab);
  void ChangeSaveFolder();

  DialogHost& host_;
  CPasswordPage* passwordPage_ = nullptr;
  CRemoteConPage* remotePage_ = nullptr;
  ui::Font font_;
  bool unlocked_ = false;
};

}  // namespace mgr
