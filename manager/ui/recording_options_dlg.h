#pragma once
// The recording options dialog of one channel of a camera record: drive, event-only recording
// with its seconds, and the reserved-recording schedule (a date range or a window per weekday),
// with a pie of the drive's space and, behind ">>>", the schedules of all cameras. A thin window
// over the recording options model: OK commits the edited record only when every check passed.
#include <ctime>
#include <functional>
#include <string>

#include "manager/core/recording_options_model.h"
#include "manager/ui/counted_dialog.h"

namespace mgr {

class CCamInfo;
class CDriveComboBoxEx;
class CPieChartCtrl;
class CSortListCtrl;

class CRecordingOptionsDlg : public CCountedDialog {
 public:
  static constexpr int kTemplateId = 129;

  CRecordingOptionsDlg();
  ~CRecordingOptionsDlg() override;

  // Inputs, set before the dialog runs.
  void SetCamera(CCamInfo* cam) { cam_ = cam; }
  void SetChannel(int channel) { inputs_.channel = channel; }
  void SetInitialDrive(const std::string& root) { inputs_.initialDrive = root; }
  // 527 pixels high with the schedule part, 300 without.
  void SetShowSchedule(bool show) { inputs_.showSchedule = show; }
  void SetExisting(bool existing) { inputs_.existing = existing; }
  void SetServerName(const std::string& name) { serverName_ = name; }
  void SetChannelName(const std::string& name) { channelName_ = name; }
  // The clock (tests); the system time by default.
  void SetClock(std::function<std::time_t()> now) { now_ = std::move(now); }

  bool IsWide() const { return wide_; }
  const RecordingOptionsForm& Form() const { return form_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  ui::LRESULT OnNotify(int id, const ui::NotifyInfo& n) override;
  void OnKeyDown(unsigned vk) override;

 private:
  void AttachControls();
  void ApplyLayout();
  void FillCombos();
  void ShowForm();
  void ReadForm();
  void ApplyEnabling();
  void ShowMode(int mode);
  void OnDriveChanged();
  void OnDayToggled(int d);
  void OnDayComboChanged(int d, int id);
  void UpdateDuration(int d);
  void SetTexts();
  void ToggleWidth();
  void FillScheduleList();
  void Centre(int top);
  void Refuse(const OptionsResult& r);
  std::string Lang(int number, const char* def) const;

  CCamInfo* cam_ = nullptr;
  RecordingOptionsInputs inputs_;
  std::string serverName_, channelName_;
  std::function<std::time_t()> now_;
  RecordingOptionsForm form_;
  bool wide_ = false;
  CDriveComboBoxEx* drives_ = nullptr;
  CPieChartCtrl* pie_ = nullptr;
  CSortListCtrl* list_ = nullptr;
};

}  // namespace mgr
