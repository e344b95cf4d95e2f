// CMQTManagementDlg: the management tool's main window, a thin shell over mqt::MainModel.
// It mirrors the model's rows into list 1002, turns buttons into the model's steps and runs
// the four workers (scan, IP setting, update, factory default), whose reports arrive as
// posted messages.
#pragma once

#include <memory>
#include <string>

#include "management/core/device_tools.h"
#include "management/core/main_model.h"
#include "management/core/management_settings.h"
#include "ui/dialog.h"
#include "win/worker.h"

namespace mqtui {

class MainDialog : public ui::Dialog {
 public:
  // folder: where MQTManagement.ini and the language file are.
  explicit MainDialog(std::string folder);
  ~MainDialog() override;

  const mqt::MainModel& model() const { return model_; }
  // The scripted driver's entry: presses a control as a person would.
  void Press(int id);
  void ClickRow(int row);
  void CheckRow(int row, bool on);
  void SortColumn(int column);
  // Credentials the Authentication dialog answers with when a script runs the window.
  void SetScriptedLogin(std::string id, std::string password);
  // The IP-assignment file a script's IP setting takes (the dialog's file form).
  void SetScriptedIpFile(std::string file) { scriptedIpFile_ = std::move(file); }
  // The firmware panel's values as a person types them.
  void SetPanel(const std::string& id, const std::string& password, int type, const std::string& package,
                const std::string& version, bool factory);
  bool WorkersIdle() const;

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  ui::LRESULT OnNotify(int id, const ui::NotifyInfo& n) override;
  ui::LRESULT OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;
  void OnSysCommand(ui::WPARAM command) override;
  void OnTimer(std::uint32_t id) override;
  void OnDestroy() override;

 private:
  // main_dialog.cpp: building, layout, mirroring
  void setupList();
  void layout();
  void refreshRows();
  void setMode(int m);
  void enableNetworkFields(bool on);
  void showSelection();
  void loadPanel();
  void savePanel();
  // main_dialog_commands.cpp
  void onDiscovery();
  void onClear();
  void onDeleteArp();
  void onIpSetting();
  void onApply();
  void onFirmwareUpdate();
  void onSelectFile();
  void onCancelPanel();
  void onStartJob(bool update);
  void onAbout();
  void openWeb();
  void openLiveView();
  bool askLogin(bool offerGuest, std::string& id, std::string& password);
  // main_dialog_jobs.cpp
  bool startScan();
  void stopWorkers();
  ui::LRESULT onWorkerMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp);

  std::string folder_, settingsPath_;
  mqt::MainModel model_;
  mqt::ManagementSettings settings_;
  mqt::DeviceToolFiles tools_;
  std::unique_ptr<win::Worker> scan_, setting_, job_;
  bool scripted_ = false;
  std::string scriptedId_, scriptedPassword_, scriptedIpFile_;
  std::string packagePath_;
};

}  // namespace mqtui
