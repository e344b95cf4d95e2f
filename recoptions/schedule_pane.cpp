#include "schedule_pane.h"

#include <algorithm>
#include <cstdio>

#include "dialog_ids.h"
#include "flat_hover_button.h"
#include "pane_layout.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/value_controls.h"

namespace recopt {
namespace {

using ui::ControlKind;

ui::DialogTemplate Template(const DllLanguageTable& t) {
  ui::DialogTemplate d;
  d.child = true;
  d.width = 438;
  d.height = 215;
  auto& c = d.controls;
  c.push_back({kScheduleGroup, ControlKind::GroupBox, R(0, 0, 438, 215), t.Text(517, "Schedule Option")});
  c.push_back({kRangeRadio, ControlKind::Radio, R(10, 14, 130, 16), t.Text(511, "Date to Date"), ui::WS_GROUP});
  c.push_back({kWeekdayRadio, ControlKind::Radio, R(145, 14, 130, 16), t.Text(512, "Day of  Week")});
  c.push_back({kWidenButton, ControlKind::Custom, R(336, 10, 92, 22), ""});
  c.push_back({kStartGroup, ControlKind::GroupBox, R(60, 42, 300, 60), t.Text(518, "Start Time")});
  c.push_back({kStartDate, ControlKind::DatePicker, R(70, 64, 104, 22), ""});
  c.push_back({kStartHour, ControlKind::ComboBox, R(180, 64, 80, 22), ""});
  c.push_back({kStartMinute, ControlKind::ComboBox, R(266, 64, 86, 22), ""});
  c.push_back({kFinishGroup, ControlKind::GroupBox, R(60, 118, 300, 60), t.Text(519, "Finish Time")});
  c.push_back({kFinishDate, ControlKind::DatePicker, R(70, 140, 104, 22), ""});
  c.push_back({kFinishHour, ControlKind::ComboBox, R(180, 140, 80, 22), ""});
  c.push_back({kFinishMinute, ControlKind::ComboBox, R(266, 140, 86, 22), ""});
  static const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int day = 0; day < 7; ++day) {
    const int y = 38 + 25 * day;
    c.push_back({kDayCheck + day, ControlKind::CheckBox, R(8, y + 2, 62, 16), t.Text(522 + day, days[day])});
    c.push_back({kDayStartHour + day, ControlKind::ComboBox, R(72, y, 48, 22), ""});
    c.push_back({kDayStartHalf + day, ControlKind::ComboBox, R(122, y, 48, 22), ""});
    c.push_back({kDayTilde + day, ControlKind::Static, R(174, y + 4, 12, 14), "~"});
    c.push_back({kDayFinishHour + day, ControlKind::ComboBox, R(188, y, 48, 22), ""});
    c.push_back({kDayFinishHalf + day, ControlKind::ComboBox, R(238, y, 48, 22), ""});
    c.push_back({kDayDuring + day, ControlKind::Static, R(292, y + 4, 140, 14), ""});
  }
  return d;
}

}  // namespace

CSchedulePane::CSchedulePane(ui::Window* parent, bool viewOnly, const DllLanguageTable& texts)
    : ui::Dialog(Template(texts), parent), viewOnly_(viewOnly), texts_(texts) {
  SetId(kSchedulePaneId);
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
  widen_ = new CFlatHoverButton(this, kWidenButton, ">>>");
  Attach(kWidenButton, widen_);
  FillNumbers(ItemAs<ui::ComboBox>(kStartHour), 0, 23, 1, "%02d");
  FillNumbers(ItemAs<ui::ComboBox>(kFinishHour), 0, 23, 1, "%02d");
  FillNumbers(ItemAs<ui::ComboBox>(kStartMinute), 0, 59, 1, "%02d");
  FillNumbers(ItemAs<ui::ComboBox>(kFinishMinute), 0, 59, 1, "%02d");
  for (int d = 0; d < 7; ++d) {
    FillNumbers(ItemAs<ui::ComboBox>(kDayStartHour + d), 0, 23, 1, "%02d");
    FillNumbers(ItemAs<ui::ComboBox>(kDayFinishHour + d), 0, 23, 1, "%02d");
    FillNumbers(ItemAs<ui::ComboBox>(kDayStartHalf + d), 0, 30, 30, "%02d");
    FillNumbers(ItemAs<ui::ComboBox>(kDayFinishHalf + d), 0, 30, 30, "%02d");
  }
  for (int id : {kStartDate, kFinishDate}) ItemAs<ui::DatePicker>(id)->SetRange(1970, 1, 2, 2038, 1, 18);
}

void CSchedulePane::Load(const SaveScheduleRecord& r, std::time_t now) {
  now_ = now;
  const DllScheduleForm f = LoadSchedule(r, now);
  SetChecked(kRangeRadio, f.mode == 0);
  SetChecked(kWeekdayRadio, f.mode == 1);
  ItemAs<ui::DatePicker>(kStartDate)->SetDate(f.startDate.year, f.startDate.month, f.startDate.day);
  ItemAs<ui::DatePicker>(kFinishDate)->SetDate(f.finishDate.year, f.finishDate.month, f.finishDate.day);
  ItemAs<ui::ComboBox>(kStartHour)->SetCurSel(f.startHour);
  ItemAs<ui::ComboBox>(kStartMinute)->SetCurSel(f.startMinute);
  ItemAs<ui::ComboBox>(kFinishHour)->SetCurSel(f.finishHour);
  ItemAs<ui::ComboBox>(kFinishMinute)->SetCurSel(f.finishMinute);
  for (int d = 0; d < 7; ++d) {
    const DllWeekday& w = f.days[d];
    SetChecked(kDayCheck + d, w.checked);
    ItemAs<ui::ComboBox>(kDayStartHour + d)->SetCurSel(w.startHour);
    ItemAs<ui::ComboBox>(kDayStartHalf + d)->SetCurSel(w.startHalf);
    ItemAs<ui::ComboBox>(kDayFinishHour + d)->SetCurSel(w.finishHour);
    ItemAs<ui::ComboBox>(kDayFinishHalf + d)->SetCurSel(w.finishHalf);
    for (int id : {kDayStartHour, kDayStartHalf, kDayFinishHour, kDayFinishHalf, kDayDuring})
      EnableItem(id + d, w.checked && !viewOnly_);
    EnableItem(kDayCheck + d, !viewOnly_);
    SetItemText(kDayDuring + d, texts_.Enabled() ? "24.0 " + texts_.Text(530, "Hrs") : std::string("during 24.0Hrs"));
    if (w.checked) UpdateDuration(d);
  }
  for (int id :
       {kRangeRadio, kWeekdayRadio, kStartDate, kFinishDate, kStartHour, kStartMinute, kFinishHour, kFinishMinute})
    EnableItem(id, !viewOnly_);
  ShowMode(f.mode);
}

DllScheduleForm CSchedulePane::Read() const {
  DllScheduleForm f;
  f.mode = IsChecked(kWeekdayRadio) ? 1 : 0;
  ItemAs<ui::DatePicker>(kStartDate)->GetDate(&f.startDate.year, &f.startDate.month, &f.startDate.day);
  ItemAs<ui::DatePicker>(kFinishDate)->GetDate(&f.finishDate.year, &f.finishDate.month, &f.finishDate.day);
  f.startHour = ItemAs<ui::ComboBox>(kStartHour)->GetCurSel();
  f.startMinute = ItemAs<ui::ComboBox>(kStartMinute)->GetCurSel();
  f.finishHour = ItemAs<ui::ComboBox>(kFinishHour)->GetCurSel();
  f.finishMinute = ItemAs<ui::ComboBox>(kFinishMinute)->GetCurSel();
  for (int d = 0; d < 7; ++d) {
    DllWeekday& w = f.days[d];
    w.checked = IsChecked(kDayCheck + d) != 0;
    w.startHour = std::max(0, ItemAs<ui::ComboBox>(kDayStartHour + d)->GetCurSel());
    w.startHalf = std::max(0, ItemAs<ui::ComboBox>(kDayStartHalf + d)->GetCurSel());
    w.finishHour = std::max(0, ItemAs<ui::ComboBox>(kDayFinishHour + d)->GetCurSel());
    w.finishHalf = std::max(0, ItemAs<ui::ComboBox>(kDayFinishHalf + d)->GetCurSel());
  }
  return f;
}

void CSchedulePane::ShowMode(int mode) {
  const bool range = mode == 0;
  for (int id :
       {kStartGroup, kStartDate, kStartHour, kStartMinute, kFinishGroup, kFinishDate, kFinishHour, kFinishMinute})
    Item(id)->ShowWindow(range);
  for (int d = 0; d < 7; ++d)
    for (int id : {kDayCheck, kDayStartHour, kDayStartHalf, kDayTilde, kDayFinishHour, kDayFinishHalf, kDayDuring})
      Item(id + d)->ShowWindow(!range);
}

void CSchedulePane::UpdateDuration(int d) {
  const double hours = WeekdayHours(Read().days[d], now_);
  char t[160];
  if (texts_.Enabled()) std::snprintf(t, sizeof t, "%2.1f %s", hours, texts_.Text(530, "Hrs").c_str());
  else std::snprintf(t, sizeof t, "during %2.1fHrs", hours);
  SetItemText(kDayDuring + d, t);
}

void CSchedulePane::FocusFinish(int day) {
  if (ui::Window* w = Item(kDayFinishHour + day)) w->setFocus();
}

std::string CSchedulePane::DayText(int day) const { return GetItemText(kDayCheck + day); }

void CSchedulePane::SetWidenText(const std::string& text) { widen_->SetText(text); }

void CSchedulePane::OnCommand(int id, int code, ui::HWND) {
  if (id == kWidenButton && code == ui::BN_CLICKED) {
    if (onWiden_) onWiden_();
    return;
  }
  if ((id == kRangeRadio || id == kWeekdayRadio) && code == ui::BN_CLICKED)
    return ShowMode(id == kWeekdayRadio ? 1 : 0);
  if (id >= kDayCheck && id < kDayCheck + 7) {
    const int d = id - kDayCheck;
    const bool on = IsChecked(id) != 0;
    for (int c : {kDayStartHour, kDayStartHalf, kDayFinishHour, kDayFinishHalf, kDayDuring}) EnableItem(c + d, on);
    return;
  }
  for (int base : {kDayStartHour, kDayStartHalf, kDayFinishHour, kDayFinishHalf})
    if (id >= base && id < base + 7 && code == ui::CBN_SELCHANGE) return UpdateDuration(id - base);
}

}  // namespace recopt
