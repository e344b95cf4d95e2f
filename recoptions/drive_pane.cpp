#include "drive_pane.h"

#include "dialog_ids.h"
#include "manager/core/drive_space_view.h"
#include "manager/ui/drive_combo_box_ex.h"
#include "manager/ui/pie_chart_ctrl.h"

namespace recopt {
namespace {

ui::DialogTemplate Template(int width, int height, const DllLanguageTable& texts) {
  ui::DialogTemplate t;
  t.child = true;
  t.width = width;
  t.height = height;
  t.controls = {
      {kDriveGroup, ui::ControlKind::GroupBox, {0, 0, width, height}, texts.Text(510, "Disk Drive to Recording")},
      {kPie, ui::ControlKind::Custom, {10, 18, width - 10, height - 38}, ""},
      {kPicker, ui::ControlKind::Custom, {12, height - 32, width - 12, height - 8}, ""},
  };
  return t;
}

}  // namespace

CDrivePane::CDrivePane(ui::Window* parent, int id, int width, int height, const DllLanguageTable& texts)
    : ui::Dialog(Template(width, height, texts), parent) {
  SetId(id);
  pie_ = new mgr::CPieChartCtrl(this, kPie);
  Attach(kPie, pie_);
  picker_ = new mgr::CDriveComboBoxEx(this, kPicker);
  Attach(kPicker, picker_);
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
}

void CDrivePane::Start(const std::string& root, bool enabled) {
  picker_->FillDrives();
  picker_->SelectDrive(root.empty() ? "C:\\" : root);
  picker_->EnableWindow(enabled);
  OnDriveChanged();
}

void CDrivePane::OnCommand(int id, int code, ui::HWND) {
  if (id == kPicker && code == ui::CBN_SELCHANGE) OnDriveChanged();
}

void CDrivePane::OnDriveChanged() {
  std::uint64_t freeBytes = 0, total = 0;
  picker_->GetSpace(freeBytes, total);
  const mgr::DriveSpaceView v = mgr::MakeDriveSpaceView(freeBytes >> 20, total >> 20);
  pie_->RemoveAll();
  if (v.slices) {
    pie_->AddSlice(mgr::kFreeSliceColour, mgr::kFreeSliceText, v.freeSpan, "Free");
    pie_->AddSlice(mgr::kUsedSliceColour, mgr::kUsedSliceText, v.usedSpan, "Used");
  }
  pie_->SetTitle(v.title);
  const std::string chosen = picker_->GetDrive();
  if (!chosen.empty()) root_ = chosen;
}

}  // namespace recopt
