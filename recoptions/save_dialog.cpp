#include "save_dialog.h"

#include <cstdio>
#include <cstring>

#include "dialog_ids.h"
#include "drive_pane.h"
#include "manager/core/schedule_overview.h"
#include "manager/ui/sort_list_ctrl.h"
#include "manual_pane.h"
#include "option_pane.h"
#include "schedule_pane.h"
#include "ui/message_box.h"
#include "ui/painter.h"

namespace recopt {
namespace {

ui::DialogTemplate Template(const DllLanguageTable& t) {
  ui::DialogTemplate d;
  d.caption = t.Text(506, "Recording Options");
  if (!t.Enabled()) d.caption = "Recording Options";
  d.width = 455;
  d.height = 522;
  d.controls = {
      {ui::IDOK, ui::ControlKind::Button, {0, 0, 88, 21}, t.Text(501, "OK"), ui::BS_DEFPUSHBUTTON},
      {ui::IDCANCEL, ui::ControlKind::Button, {0, 0, 88, 21}, t.Text(502, "Cancel")},
      {kSeparator, ui::ControlKind::Custom, {0, 0, 10, 2}, ""},
      {kOverviewList, ui::ControlKind::Custom, {450, 10, 890, 490}, ""},
  };
  return d;
}

class EtchedLine : public ui::Window {
 public:
  using ui::Window::Window;

 protected:
  void OnPaint(ui::Painter& p) override { p.DrawEdge(ClientRect(), ui::Edge::Etched); }
};

}  // namespace

CSaveDialog::CSaveDialog(unsigned mode, bool viewOnly, const DllLanguageTable& texts, std::vector<CamOverview> cams)
    : ui::Dialog(Template(texts), nullptr),
      mode_(mode),
      layout_(mode <= 4 ? mode : 2),
      viewOnly_(viewOnly),
      texts_(texts),
      cams_(std::move(cams)),
      now_([] { return std::time(nullptr); }) {
  SetId(kDialogId);
  record_.assign(layout_ == 1 ? kOptionRecordBytes : kScheduleRecordBytes, 0);
  Attach(kSeparator, new EtchedLine(this, kSeparator));
  list_ = new mgr::CSortListCtrl(this, kOverviewList);
  Attach(kOverviewList, list_);
  list_->SetColumnSet(mgr::CSortListCtrl::kScheduleColumns);
}

CSaveDialog::~CSaveDialog() { Destroy(); }

void CSaveDialog::SetRecord(const std::uint8_t* bytes) { std::memcpy(record_.data(), bytes, record_.size()); }

void CSaveDialog::PlaceButtons(int separatorY, int okX, int cancelX, int okY) {
  Item(kSeparator)->MoveWindow(6, separatorY, width() - 12, 2);
  Item(ui::IDOK)->MoveWindow(okX, okY, 88, 21);
  Item(ui::IDCANCEL)->MoveWindow(cancelX, okY, 88, 21);
}

void CSaveDialog::BuildPanes() {
  const int kind = layout_ == 1                     ? kOptionPaneMode1
                   : (layout_ == 2 || layout_ == 4) ? kOptionPaneModes24
                                                    : kOptionPaneModes03;
  options_ = new COptionPane(this, kind, layout_, viewOnly_, texts_);
  if (layout_ == 1) {
    resize(454, 460);
    options_->MoveWindow(10, 4, 435, 145);
    manual_ = new CManualPane(this, viewOnly_, texts_);
    manual_->MoveWindow(10, 150, 435, 245);
    PlaceButtons(398, 242, 348, 408);
    return;
  }
  drives_ = new CDrivePane(this, kDrivePaneId, 208, 220, texts_);
  drives_->MoveWindow(10, 10, 208, 220);
  if (layout_ == 0 || layout_ == 3) {
    resize(453, 298);
    options_->MoveWindow(226, 14, 232, 215);
    PlaceButtons(235, 235, 349, 245);
    return;
  }
  resize(455, 522);
  options_->MoveWindow(226, 12, 212, 215);
  schedule_ = new CSchedulePane(this, viewOnly_, texts_);
  schedule_->MoveWindow(8, 235, 438, 215);
  schedule_->SetOnWiden([this] { ToggleWidth(); });
  PlaceButtons(455, 247, 347, 467);
}

void CSaveDialog::Centre(int w, int h) {
  const ui::Window* host = ui::MainWindow();
  if (!host) return;
  const ui::Rect r = host->ScreenRect();
  move(r.left + r.Width() / 2 - w / 2, r.top + r.Height() / 2 - h / 2);
}

bool CSaveDialog::OnInitDialog() {
  BuildPanes();
  height_ = height();
  const std::time_t now = now_();
  options_->CreateModeless();
  options_->Load(ReadOptionRecord(record_.data()));
  if (manual_) {
    manual_->CreateModeless();
    manual_->Load(ReadOptionRecord(record_.data()), now);
  }
  if (drives_) {
    drives_->CreateModeless();
    drives_->Start(ReadOptionRecord(record_.data()).driveRoot, !viewOnly_);
  }
  if (schedule_) {
    schedule_->CreateModeless();
    schedule_->Load(ReadScheduleRecord(record_.data()), now);
  }
  const bool okShown = !viewOnly_ || layout_ == 2 || layout_ == 4;
  Item(ui::IDOK)->ShowWindow(okShown);
  list_->Subclass([this](int n, const char* def) { return texts_.Text(n, def); }, 532,
                  ui::Bitmap::FromResource("ZPTDll", 128));
  Centre(width(), height());
  return true;
}

void CSaveDialog::ToggleWidth() {
  wide_ = !wide_;
  if (wide_ && list_->GetItemCount() == 0) FillOverview();
  resize(wide_ ? 905 : 455, height_);
  schedule_->SetWidenText(wide_ ? "<<<" : ">>>");
  Centre(width(), height());
}

void CSaveDialog::FillOverview() {
  mgr::OverviewStyle style;
  static const char* names[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
  for (int d = 0; d < 7; ++d) style.dayNames[d] = texts_.Text(522 + d, names[d]);
  style.otherDaysImage = false;
  style.wrapPeriod = true;
  style.unitSeparator = "";
  if (texts_.Enabled()) {
    style.weekdayUnit = texts_.Text(530, "Hrs");
    style.zeroRangeText = "24" + style.weekdayUnit;
  }
  for (const CamOverview& cam : cams_)
    for (int ch = 0; ch < 4; ++ch) {
      const CamOverview::Channel& k = cam.channels[ch];
      if (k.reserved != 1) continue;
      mgr::ScheduledChannel c;
      c.server = cam.deviceName;
      c.channel = ch;
      c.displayed = k.displayed != 0;
      c.recorded = k.recorded != 0;
      c.weekdayMask = k.weekdayMask;
      for (int d = 0; d < 7; ++d) {
        c.start[d] = k.start[d];
        c.finish[d] = k.finish[d];
      }
      for (const mgr::OverviewRow& row : mgr::BuildOverviewRows(c, style, 0)) {
        const int r = list_->InsertItem(list_->GetItemCount(), row.server, row.image);
        list_->SetItemText(r, 1, row.channel);
        list_->SetItemText(r, 2, row.day);
        list_->SetItemText(r, 3, row.start);
        list_->SetItemText(r, 4, row.period);
      }
    }
}

bool CSaveDialog::CommitSchedule(SaveScheduleRecord& r) {
  const ScheduleResult result = ApplySchedule(schedule_->Read(), r);
  switch (result.refusal) {
    case ScheduleRefusal::kNone: return true;
    case ScheduleRefusal::kNoWeekday:
      ui::MessageBox(this, texts_.Text(529, "At least, you check a day of week."), "ERROR",
                     ui::MB_OK | ui::MB_ICONERROR);
      return false;
    case ScheduleRefusal::kInvalidRange:
      ui::MessageBox(this, texts_.Text(521, "Invalid Start, Finish Time. Take a look at carefully once more"), "ERROR",
                     ui::MB_OK | ui::MB_ICONERROR);
      return false;
    case ScheduleRefusal::kOverlap: {
      char text[512];
      const std::string format = texts_.Text(531, "%s. Finish time and %s. Start time overlapped.");
      std::snprintf(text, sizeof text, format.c_str(), schedule_->DayText(result.day).c_str(),
                    schedule_->DayText(result.next).c_str());
      schedule_->FocusFinish(result.day);
      ui::MessageBox(this, text, "Error", ui::MB_OK | ui::MB_ICONERROR);
      return false;
    }
  }
  return false;
}

void CSaveDialog::OnOK() {
  if (viewOnly_) return EndDialog(ui::IDOK);  // nothing was editable: nothing is written
  std::vector<std::uint8_t> edited = record_;
  if (layout_ == 1) {
    SaveOptionRecord r = ReadOptionRecord(edited.data());
    options_->Store(r);
    manual_->Store(r);
    WriteOptionRecord(r, edited.data());
  } else {
    SaveScheduleRecord r = ReadScheduleRecord(edited.data());
    options_->Store(r.option);
    r.option.driveRoot = drives_->Root();
    if (schedule_) {
      r.option.manual = 1;
      if (!CommitSchedule(r)) return;
    }
    WriteScheduleRecord(r, edited.data());
  }
  record_ = edited;
  EndDialog(ui::IDOK);
}

}  // namespace recopt
