// CMQTSettingDlg ("Network setting"): how the IP-setting job gives out addresses, from a
// range typed here or from an IP-assignment file. It loads the settings file at every
// opening and saves it at every closing.
#pragma once

#include <string>

#include "management/core/management_settings.h"
#include "management/core/setting_plan.h"
#include "ui/dialog.h"

namespace mqtui {

class SettingDialog : public ui::Dialog {
 public:
  SettingDialog(ui::Window* parent, std::string settingsPath);
  // The choices after OK.
  mqt::SettingChoice choice() const { return choice_; }
  // The form rule applied to the controls (tests read the enabled states).
  void ApplyFormRule();

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void selectFile();
  void viewFile();
  mqt::Ipv4 address(int id) const;
  void setAddress(int id, const mqt::Ipv4& a);

  std::string path_;
  mqt::ManagementSettings settings_;
  mqt::SettingChoice choice_;
};

}  // namespace mqtui
