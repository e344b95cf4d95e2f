#include "manual_pane.h"

#include <algorithm>
#include <cstdio>

#include "dialog_ids.h"
#include "drive_pane.h"
#include "pane_layout.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"

namespace recopt {
namespace {

using ui::ControlKind;

ui::DialogTemplate Template(const DllLanguageTable& t) {
  ui::DialogTemplate d;
  d.child = true;
  d.width = 435;
  d.height = 245;
  d.controls = {
      {kManualRadio, ControlKind::Radio, R(220, 30, 200, 16), t.Text(511, "Manual Saving"), ui::WS_GROUP},
      {kScheduledRadio, ControlKind::Radio, R(220, 54, 200, 16), t.Text(512, "Scheduled Saving")},
      {kManualStartLabel, ControlKind::Static, R(230, 84, 190, 14), t.Text(513, "Start Recording")},
      {kManualStartHour, ControlKind::ComboBox, R(230, 102, 92, 20), ""},
      {kManualStartMinute, ControlKind::ComboBox, R(326, 102, 100, 20), ""},
      {kManualFinishLabel, ControlKind::Static, R(230, 140, 190, 14), t.Text(514, "Finish Recording")},
      {kManualFinishHour, ControlKind::ComboBox, R(230, 158, 92, 20), ""},
      {kManualFinishMinute, ControlKind::ComboBox, R(326, 158, 100, 20), ""},
  };
  return d;
}

}  // namespace

CManualPane::CManualPane(ui::Window* parent, bool viewOnly, const DllLanguageTable& texts)
    : ui::Dialog(Template(texts), parent), viewOnly_(viewOnly) {
  SetId(kManualPaneId);
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
  FillNumbers(ItemAs<ui::ComboBox>(kManualStartHour), 0, 23, 1, "%2d hour");
  FillNumbers(ItemAs<ui::ComboBox>(kManualFinishHour), 0, 23, 1, "%2d hour");
  FillNumbers(ItemAs<ui::ComboBox>(kManualStartMinute), 0, 59, 1, "%2d minute");
  FillNumbers(ItemAs<ui::ComboBox>(kManualFinishMinute), 0, 59, 1, "%2d minute");
  drives_ = new CDrivePane(this, kManualDrivePane, 208, 221, texts);
  drives_->MoveWindow(0, 24, 208, 221);
}

void CManualPane::Load(const SaveOptionRecord& r, std::time_t now) {
  const bool manual = r.manual != 0;
  SetChecked(manual ? kManualRadio : kScheduledRadio, 1);
  SetChecked(manual ? kScheduledRadio : kManualRadio, 0);
  int sh, sm, fh, fm;
  if (manual) {
    std::tm tm{};
    localtime_r(&now, &tm);
    sh = tm.tm_hour;
    sm = tm.tm_min;
    fh = (tm.tm_hour + 2) % 24;
    fm = (tm.tm_min + 12) % 60;
  } else {  // the stored times, so an OK left alone keeps them
    sh = std::min<int>(r.startHour, 23);
    sm = std::min<int>(r.startMinute, 59);
    fh = std::min<int>(r.finishHour, 23);
    fm = std::min<int>(r.finishMinute, 59);
  }
  ItemAs<ui::ComboBox>(kManualStartHour)->SetCurSel(sh);
  ItemAs<ui::ComboBox>(kManualStartMinute)->SetCurSel(sm);
  ItemAs<ui::ComboBox>(kManualFinishHour)->SetCurSel(fh);
  ItemAs<ui::ComboBox>(kManualFinishMinute)->SetCurSel(fm);
  EnableItem(kManualRadio, !viewOnly_);
  EnableItem(kScheduledRadio, !viewOnly_);
  EnableTimes();
  drives_->CreateModeless();
  drives_->Start(r.driveRoot, !viewOnly_);
}

void CManualPane::EnableTimes() {
  const bool scheduled = IsChecked(kScheduledRadio) != 0;
  for (int id : {kManualStartHour, kManualStartMinute, kManualFinishHour, kManualFinishMinute})
    EnableItem(id, scheduled && !viewOnly_);
}

void CManualPane::Store(SaveOptionRecord& r) const {
  const bool manual = IsChecked(kManualRadio) != 0;
  r.manual = manual ? 1 : 0;
  if (manual) {
    r.startHour = r.startMinute = r.finishHour = r.finishMinute = 0;
  } else {
    r.startHour = static_cast<std::uint8_t>(ItemAs<ui::ComboBox>(kManualStartHour)->GetCurSel());
    r.startMinute = static_cast<std::uint8_t>(ItemAs<ui::ComboBox>(kManualStartMinute)->GetCurSel());
    r.finishHour = static_cast<std::uint8_t>(ItemAs<ui::ComboBox>(kManualFinishHour)->GetCurSel());
    r.finishMinute = static_cast<std::uint8_t>(ItemAs<ui::ComboBox>(kManualFinishMinute)->GetCurSel());
  }
  r.driveRoot = drives_->Root();
}

void CManualPane::OnCommand(int id, int code, ui::HWND) {
  if ((id == kManualRadio || id == kScheduledRadio) && code == ui::BN_CLICKED) EnableTimes();
}

}  // namespace recopt
