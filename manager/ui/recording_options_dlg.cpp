#include "manager/ui/recording_options_dlg.h"

#include <cstdio>

#include "debug/udp_debug_printf.h"
#include "manager/core/drive_space_view.h"
#include "manager/core/language_table.h"
#include "manager/core/main_window_state.h"
#include "manager/core/schedule_overview.h"
#include "manager/ui/drive_combo_box_ex.h"
#include "manager/ui/etched_line.h"
#include "manager/ui/pie_chart_ctrl.h"
#include "manager/ui/recording_options_ids.h"
#include "manager/ui/recording_options_template.h"
#include "manager/ui/sort_list_ctrl.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/text_controls.h"
#include "ui/value_controls.h"

namespace mgr {

using namespace recopt;

namespace {

std::string TwoDigits(int v) {
  char t[8];
  std::snprintf(t, sizeof t, "%02d", v);
  return t;
}

void FillNumbers(ui::ComboBox* c, int from, int to) {
  if (!c) return;
  c->ResetContent();
  for (int v = from; v <= to; ++v) c->AddString(TwoDigits(v));
}

void FillHalves(ui::ComboBox* c) {
  if (!c) return;
  c->ResetContent();
  c->AddString("00");
  c->AddString("30");
}

int EditValue(const ui::Dialog& d, int id) { return std::atoi(d.GetItemText(id).c_str()); }

}  // namespace

CRecordingOptionsDlg::CRecordingOptionsDlg()
    : CCountedDialog(RecordingOptionsTemplate(), nullptr), now_([] { return std::time(nullptr); }) {
  AttachControls();
  // Enter, Escape and F4 neither confirm nor cancel this dialog.
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
}

CRecordingOptionsDlg::~CRecordingOptionsDlg() { Destroy(); }

std::string CRecordingOptionsDlg::Lang(int number, const char* def) const { return GetLangText(number, def); }

void CRecordingOptionsDlg::AttachControls() {
  pie_ = new CPieChartCtrl(this, kPieChart);
  Attach(kPieChart, pie_);
  drives_ = new CDriveComboBoxEx(this, kDrivePicker);
  Attach(kDrivePicker, drives_);
  list_ = new CSortListCtrl(this, kScheduleList);
  Attach(kScheduleList, list_);
  list_->SetColumnSet(CSortListCtrl::kScheduleColumns);
  Attach(kSeparator, new CEtchedLine(this, kSeparator));
}

void CRecordingOptionsDlg::FillCombos() {
  FillNumbers(ItemAs<ui::ComboBox>(kStartHour), 0, 23);
  FillNumbers(ItemAs<ui::ComboBox>(kFinishHour), 0, 23);
  FillNumbers(ItemAs<ui::ComboBox>(kStartMinute), 0, 59);
  FillNumbers(ItemAs<ui::ComboBox>(kFinishMinute), 0, 59);
  for (int d = 0; d < 7; ++d) {
    FillNumbers(ItemAs<ui::ComboBox>(kDayStartHour + d), 0, 23);
    FillHalves(ItemAs<ui::ComboBox>(kDayStartHalf + d));
    FillNumbers(ItemAs<ui::ComboBox>(kDayFinishHour + d), 0, 24);
    FillHalves(ItemAs<ui::ComboBox>(kDayFinishHalf + d));
  }
  for (int id : {kStartDate, kFinishDate})
    if (auto* p = ItemAs<ui::DatePicker>(id))
      p->SetRange(kFirstDate.year, kFirstDate.month, kFirstDate.day, kLastDate.year, kLastDate.month, kLastDate.day);
}

bool CRecordingOptionsDlg::OnInitDialog() {
  const std::time_t now = now_();
  SetItemText(kFpsEdit, "30");
  SetItemText(kDioEdit, "1");
  SetItemText(kMotionEdit, "1");
  ItemAs<ui::SpinBox>(kFpsSpin)->SetRange(kMinFps, kMaxFps);
  ItemAs<ui::SpinBox>(kDioSpin)->SetRange(kMinEventSeconds, kMaxEventSeconds);
  ItemAs<ui::SpinBox>(kMotionSpin)->SetRange(kMinEventSeconds, kMaxEventSeconds);
  FillCombos();
  static const CCamInfo blank;
  form_ = LoadRecordingOptions(cam_ ? *cam_ : blank, inputs_, now);
  ShowForm();
  ApplyLayout();
  ApplyEnabling();
  drives_->FillDrives();
  drives_->SelectDrive(inputs_.initialDrive);
  OnDriveChanged();
  ShowMode(form_.mode);
  SetTexts();
  list_->Subclass([](int n, const char* def) { return std::string(GetLangText(n, def)); }, 528);
  Centre(-1);
  return true;
}

void CRecordingOptionsDlg::ShowForm() {
  SetItemText(kFpsEdit, std::to_string(form_.fps));
  SetChecked(kDioCheck, form_.dio);
  SetItemText(kDioEdit, std::to_string(form_.dioSeconds));
  ItemAs<ui::SpinBox>(kDioSpin)->SetPos(form_.dioSeconds);
  SetChecked(kMotionCheck, form_.motion);
  SetItemText(kMotionEdit, std::to_string(form_.motionSeconds));
  ItemAs<ui::SpinBox>(kMotionSpin)->SetPos(form_.motionSeconds);
  ItemAs<ui::DatePicker>(kStartDate)->SetDate(form_.startDate.year, form_.startDate.month, form_.startDate.day);
  ItemAs<ui::DatePicker>(kFinishDate)->SetDate(form_.finishDate.year, form_.finishDate.month, form_.finishDate.day);
  ItemAs<ui::ComboBox>(kStartHour)->SetCurSel(form_.startHour);
  ItemAs<ui::ComboBox>(kStartMinute)->SetCurSel(form_.startMinute);
  ItemAs<ui::ComboBox>(kFinishHour)->SetCurSel(form_.finishHour);
  ItemAs<ui::ComboBox>(kFinishMinute)->SetCurSel(form_.finishMinute);
  for (int d = 0; d < 7; ++d) {
    const WeekdayWindow& w = form_.days[d];
    SetChecked(kDayCheck + d, w.checked);
    ItemAs<ui::ComboBox>(kDayStartHour + d)->SetCurSel(w.checked ? w.startHour : 0);
    ItemAs<ui::ComboBox>(kDayStartHalf + d)->SetCurSel(w.checked ? w.startHalf : 0);
    ItemAs<ui::ComboBox>(kDayFinishHour + d)->SetCurSel(w.checked ? w.finishHour : 0);
    auto* half = ItemAs<ui::ComboBox>(kDayFinishHalf + d);
    if (w.checked && w.finishHour == 24 && half->GetCount() > 1) half->DeleteString(1);
    half->SetCurSel(w.checked ? w.finishHalf : 0);
    for (int id : {kDayStartHour, kDayStartHalf, kDayFinishHour, kDayFinishHalf, kDayDuration})
      EnableItem(id + d, w.checked);
    if (w.checked) UpdateDuration(d);
  }
  SetChecked(form_.mode == 1 ? kRadioWeekdays : kRadioRange, 1);
  SetChecked(form_.mode == 1 ? kRadioRange : kRadioWeekdays, 0);
}

void CRecordingOptionsDlg::ApplyLayout() {
  const bool schedule = inputs_.showSchedule;
  resize(kNarrowWidth, schedule ? kTallHeight : kShortHeight);
  if (!schedule) {
    for (int id : {kGroupSchedule, kRadioRange, kRadioWeekdays, kWidenButton, kGroupStart, kStartDate, kStartDash,
                   kStartHour, kStartColon, kStartMinute, kRangeTilde, kGroupFinish, kFinishDate, kFinishDash,
                   kFinishHour, kFinishColon, kFinishMinute})
      if (ui::Window* w = Item(id)) w->ShowWindow(false);
    for (int d = 0; d < 7; ++d)
      for (int id : {kDayCheck, kDayStartHour, kDayStartHalf, kDayTilde, kDayFinishHour, kDayFinishHalf, kDayDuration})
        if (ui::Window* w = Item(id + d)) w->ShowWindow(false);
  }
  Item(kSeparator)->MoveWindow(6, schedule ? 465 : 230, 438, 2);
  Item(ui::IDOK)->MoveWindow(250, schedule ? 475 : 240, 77, 23);
  Item(ui::IDCANCEL)->MoveWindow(350, schedule ? 475 : 240, 77, 23);
  Item(kScheduleList)->MoveWindow(457, 11, 431, 486);
}

void CRecordingOptionsDlg::ApplyEnabling() {
  const bool editable = !inputs_.existing;
  for (int id : {kDrivePicker, kDioCheck, kMotionCheck}) EnableItem(id, editable);
  EnableItem(kDioEdit, editable && form_.dio);
  EnableItem(kDioSpin, editable && form_.dio);
  EnableItem(kMotionEdit, editable && form_.motion);
  EnableItem(kMotionSpin, editable && form_.motion);
  if (inputs_.existing) {
    EnableItem(kRadioRange, false);
    EnableItem(kRadioWeekdays, false);
  }
  for (int id : {kFpsLabel, kFpsEdit, kFpsSpin}) Item(id)->ShowWindow(false);
  if (inputs_.existing && !inputs_.showSchedule) {
    Item(ui::IDOK)->ShowWindow(false);
    SetItemText(ui::IDCANCEL, Lang(501, "OK"));
  }
}

void CRecordingOptionsDlg::ShowMode(int mode) {
  if (!inputs_.showSchedule) return;
  const bool range = mode == 0;
  for (int id : {kGroupStart, kGroupFinish, kStartDate, kFinishDate, kStartHour, kStartMinute, kFinishHour,
                 kFinishMinute, kStartDash, kStartColon, kRangeTilde, kFinishDash, kFinishColon})
    Item(id)->ShowWindow(range);
  for (int d = 0; d < 7; ++d)
    for (int id : {kDayCheck, kDayStartHour, kDayStartHalf, kDayTilde, kDayFinishHour, kDayFinishHalf, kDayDuration})
      Item(id + d)->ShowWindow(!range);
}

void CRecordingOptionsDlg::OnDriveChanged() {
  std::uint64_t freeBytes = 0, total = 0;
  drives_->GetSpace(freeBytes, total);
  const DriveSpaceView v = MakeDriveSpaceView(freeBytes >> 20, total >> 20);
  pie_->RemoveAll();
  if (v.slices) {
    pie_->AddSlice(kFreeSliceColour, kFreeSliceText, v.freeSpan, "Free");
    pie_->AddSlice(kUsedSliceColour, kUsedSliceText, v.usedSpan, "Used");
  }
  pie_->SetTitle(v.title);
}

void CRecordingOptionsDlg::UpdateDuration(int d) {
  ReadForm();
  SetItemText(kDayDuration + d, DurationText(WeekdayHours(form_.days[d], now_()), Lang(526, "Hours Recording")));
}

void CRecordingOptionsDlg::SetTexts() {
  SetItemText(ui::IDOK, Lang(501, "OK"));
  if (!(inputs_.existing && !inputs_.showSchedule)) SetItemText(ui::IDCANCEL, Lang(502, "Cancel"));
  static const struct {
    int id, number;
    const char* def;
  } texts[] = {{kGroupServer, 503, "Server Information"},
               {kChannelLabel, 504, "Ch.  Name :"},
               {kServerLabel, 505, "Serv Name :"},
               {kGroupOptions, 506, "Recording Option"},
               {kFpsLabel, 507, "Recording Fps:"},
               {kDioCheck, 508, "Only when DIO Event"},
               {kMotionCheck, 509, "Only when Motion Event"},
               {kGroupDrive, 510, "Disk Drive for Recording"},
               {kRadioRange, 511, "Date to Date"},
               {kRadioWeekdays, 512, "Day of  Week"},
               {kGroupSchedule, 513, "REC. Schedule Option"},
               {kGroupStart, 514, "Start Time"},
               {kGroupFinish, 515, "Finish Time"}};
  for (const auto& t : texts) SetItemText(t.id, Lang(t.number, t.def));
  static const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int d = 0; d < 7; ++d) SetItemText(kDayCheck + d, Lang(518 + d, days[d]));
  SetItemText(kServerName, serverName_);
  SetItemText(kChannelName, channelName_);
  if (!inputs_.existing)
    for (int d = 0; d < 7; ++d) SetItemText(kDayDuration + d, "24 " + Lang(526, "Hours Recording"));
}

void CRecordingOptionsDlg::ReadForm() {
  form_.drive = drives_->GetDrive();
  form_.fps = EditValue(*this, kFpsEdit);
  form_.dio = IsChecked(kDioCheck) != 0;
  form_.dioSeconds = EditValue(*this, kDioEdit);
  form_.motion = IsChecked(kMotionCheck) != 0;
  form_.motionSeconds = EditValue(*this, kMotionEdit);
  form_.mode = IsChecked(kRadioWeekdays) ? 1 : 0;
  ItemAs<ui::DatePicker>(kStartDate)->GetDate(&form_.startDate.year, &form_.startDate.month, &form_.startDate.day);
  ItemAs<ui::DatePicker>(kFinishDate)->GetDate(&form_.finishDate.year, &form_.finishDate.month, &form_.finishDate.day);
  form_.startHour = ItemAs<ui::ComboBox>(kStartHour)->GetCurSel();
  form_.startMinute = ItemAs<ui::ComboBox>(kStartMinute)->GetCurSel();
  form_.finishHour = ItemAs<ui::ComboBox>(kFinishHour)->GetCurSel();
  form_.finishMinute = ItemAs<ui::ComboBox>(kFinishMinute)->GetCurSel();
  for (int d = 0; d < 7; ++d) {
    WeekdayWindow& w = form_.days[d];
    w.checked = IsChecked(kDayCheck + d) != 0;
    w.startHour = std::max(0, ItemAs<ui::ComboBox>(kDayStartHour + d)->GetCurSel());
    w.startHalf = std::max(0, ItemAs<ui::ComboBox>(kDayStartHalf + d)->GetCurSel());
    w.finishHour = std::max(0, ItemAs<ui::ComboBox>(kDayFinishHour + d)->GetCurSel());
    w.finishHalf = w.finishHour == 24 ? 0 : std::max(0, ItemAs<ui::ComboBox>(kDayFinishHalf + d)->GetCurSel());
  }
}

void CRecordingOptionsDlg::OnDayToggled(int d) {
  const bool on = IsChecked(kDayCheck + d) != 0;
  for (int id : {kDayStartHour, kDayStartHalf, kDayFinishHour, kDayFinishHalf, kDayDuration}) EnableItem(id + d, on);
  ReadForm();
}

void CRecordingOptionsDlg::OnDayComboChanged(int d, int id) {
  if (id == kDayFinishHour + d) {
    auto* half = ItemAs<ui::ComboBox>(kDayFinishHalf + d);
    const bool endOfDay = ItemAs<ui::ComboBox>(id)->GetCurSel() == 24;
    if (endOfDay && half->GetCount() > 1) {
      half->DeleteString(1);
      half->SetCurSel(0);
    } else if (!endOfDay && half->GetCount() < 2) {
      half->AddString("30");
    }
  }
  UpdateDuration(d);
}

void CRecordingOptionsDlg::OnCommand(int id, int code, ui::HWND) {
  if (id == kDioCheck || id == kMotionCheck) {
    const bool on = IsChecked(id) != 0;
    EnableItem(id == kDioCheck ? kDioEdit : kMotionEdit, on);
    EnableItem(id == kDioCheck ? kDioSpin : kMotionSpin, on);
    return;
  }
  if ((id == kRadioRange || id == kRadioWeekdays) && code == ui::BN_CLICKED) {
    ShowMode(id == kRadioWeekdays ? 1 : 0);
    return;
  }
  if (id == kWidenButton && code == ui::BN_CLICKED) return ToggleWidth();
  if (id == kDrivePicker && code == ui::CBN_SELCHANGE) return OnDriveChanged();
  if (id >= kDayCheck && id < kDayCheck + 7) return OnDayToggled(id - kDayCheck);
  for (int base : {kDayStartHour, kDayStartHalf, kDayFinishHour, kDayFinishHalf})
    if (id >= base && id < base + 7 && code == ui::CBN_SELCHANGE) return OnDayComboChanged(id - base, id);
  if ((id == kDioEdit || id == kMotionEdit) && code == ui::EN_CHANGE) {
    const int v = EditValue(*this, id);
    if (v >= kMinEventSeconds && v <= kMaxEventSeconds)
      ItemAs<ui::SpinBox>(id == kDioEdit ? kDioSpin : kMotionSpin)->SetPos(v);
  }
}

ui::LRESULT CRecordingOptionsDlg::OnNotify(int id, const ui::NotifyInfo& n) {
  // A spin moved by the user shows its value in its edit.
  if ((id == kDioSpin || id == kMotionSpin || id == kFpsSpin) && n.code == ui::UDN_DELTAPOS)
    SetItemText(id == kDioSpin ? kDioEdit : id == kMotionSpin ? kMotionEdit : kFpsEdit, std::to_string(n.item));
  return 0;
}

void CRecordingOptionsDlg::OnKeyDown(unsigned vk) {
  if (vk == ui::VK_RETURN || vk == ui::VK_ESCAPE || vk == ui::VK_F1 + 3) return;
  CCountedDialog::OnKeyDown(vk);
}

void CRecordingOptionsDlg::Centre(int top) {
  const ui::Window* main = ui::MainWindow();
  if (!main) return;
  const ui::Rect r = main->ScreenRect();
  const int left = r.left + r.Width() / 2 - width() / 2;
  move(left, top >= 0 ? top : r.top + r.Height() / 2 - height() / 2);
}

void CRecordingOptionsDlg::ToggleWidth() {
  if (!wide_) {
    FillScheduleList();
    resize(kWideWidth, kTallHeight);
    SetItemText(kWidenButton, "<<<");
  } else {
    resize(kNarrowWidth, kTallHeight);
    SetItemText(kWidenButton, ">>>");
  }
  wide_ = !wide_;
  if (const ui::Window* main = ui::MainWindow()) Centre(main->ScreenRect().top + main->height() / 2 - 263);
}

void CRecordingOptionsDlg::FillScheduleList() {
  list_->DeleteAllItems();
  MainWindowState* state = GetMainWindowState();
  if (!state) return;
  OverviewStyle style;
  static const char* names[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
  for (int d = 0; d < 7; ++d) style.dayNames[d] = Lang(518 + d, names[d]);
  style.weekdayUnit = Lang(526, "Hours Recording");
  for (int slot = 0; slot < kMaxCameras; ++slot) {
    const CCamInfo* cam = state->CameraSlot(slot);
    if (!cam) continue;
    for (const ScheduledChannel& c : ScheduledChannelsOf(*cam))
      for (const OverviewRow& row : BuildOverviewRows(c, style, state->CurrentWeekdayBit())) {
        const int r = list_->InsertItem(list_->GetItemCount(), row.server, row.image);
        list_->SetItemText(r, 1, row.channel);
        list_->SetItemText(r, 2, row.day);
        list_->SetItemText(r, 3, row.start);
        list_->SetItemText(r, 4, row.period);
      }
  }
}

void CRecordingOptionsDlg::Refuse(const OptionsResult& r) {
  const std::string title = Lang(516, "ERROR");
  std::string text;
  if (r.refusal == OptionsRefusal::kNoWeekday) {
    text = Lang(525, "At least, check a day of week.");
  } else if (r.refusal == OptionsRefusal::kWeekdayOverlap) {
    const std::string day = GetItemText(kDayCheck + r.day).substr(0, 6);
    char buf[600];
    std::snprintf(buf, sizeof buf, GetLangText(527, "%s. Finish time and %s. Start time are overlapped or same."),
                  day.c_str(), day.c_str());
    text = buf;
    if (ui::Window* w = Item(kDayFinishHour + r.day)) w->setFocus();
  } else {
    text = Lang(517, "Invalid Start, Finish Time. Take a look at carefully once more");
  }
  ui::MessageBox(this, text, title, ui::MB_OK | ui::MB_ICONERROR);
}

void CRecordingOptionsDlg::OnOK() {
  ReadForm();
  if (!cam_) return EndDialog(ui::IDOK);
  CCamInfo edited = *cam_;
  const OptionsResult r = ApplyRecordingOptions(form_, inputs_, now_(), edited);
  for (const std::string& line : r.logLines) UdpDebugPrintf("[CRecordingOptionsDlg::OnOK] %s", line.c_str());
  if (r.refusal != OptionsRefusal::kNone) return Refuse(r);
  *cam_ = edited;
  EndDialog(ui::IDOK);
}

}  // namespace mgr
