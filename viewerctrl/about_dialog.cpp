#include "viewerctrl/about_dialog.h"

#include <ctime>

#include "ui/monitors.h"
#include "ui/report_list.h"
#include "ui/value_controls.h"
#include "viewerctrl/about_model.h"

namespace zpt {

namespace {
ui::DialogTemplate aboutTemplate() {
  using ui::ControlKind;
  using ui::Rect;
  ui::DialogTemplate t;
  t.caption = "About ZPTViewerCtrl Control";
  t.width = 475;
  t.height = 320;
  t.controls = {
      {IDC_ABOUT_ICON, ControlKind::Static, Rect::FromXYWH(12, 11, 32, 32), "", 0},
      {IDC_ABOUT_VERSION, ControlKind::Static, Rect::FromXYWH(70, 15, 295, 12), "", 0},
      {IDC_ABOUT_NOTICE, ControlKind::Static, Rect::FromXYWH(70, 38, 298, 12), "", 0},
      {ui::IDOK, ControlKind::Button, Rect::FromXYWH(374, 11, 84, 30), "OK", ui::BS_DEFPUSHBUTTON},
      {IDC_ABOUT_TAB, ControlKind::Tab, Rect::FromXYWH(14, 62, 444, 222), "", 0},
      {IDC_ABOUT_LIST, ControlKind::ReportList, Rect::FromXYWH(23, 90, 426, 183), "", 0},
  };
  return t;
}
}  // namespace

AboutDialog::AboutDialog(ui::Window* parent) : ui::Dialog(aboutTemplate(), parent) {}

bool AboutDialog::OnInitDialog() {
  // In the middle of the desktop's work area.
  const ui::Rect desk = ui::MonitorFromPoint({0, 0}).workArea;
  MoveWindow((desk.left + desk.right) / 2 - 225, (desk.top + desk.bottom) / 2 - 160, 475, 320);
  SetItemText(IDC_ABOUT_VERSION, aboutVersionText());
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  SetItemText(IDC_ABOUT_NOTICE, aboutNotice(local.tm_year + 1900));
  if (auto* list = ItemAs<ui::ReportList>(IDC_ABOUT_LIST)) {
    list->InsertColumn(0, "Specification Name", 125);
    list->InsertColumn(1, "Description", 800);
    list->SetFullRowSelect(true);
  }
  if (auto* tabs = ItemAs<ui::TabControl>(IDC_ABOUT_TAB)) {
    for (int i = 0; i < 3; ++i) tabs->InsertItem(i, kAboutTabs[i]);
    tabs->SetCurSel(0);
  }
  if (auto* list = Item(IDC_ABOUT_LIST)) list->raise();  // over the tab area
  showTab(0);
  return true;
}

void AboutDialog::showTab(int tab) {
  auto* list = ItemAs<ui::ReportList>(IDC_ABOUT_LIST);
  if (!list) return;
  list->DeleteAllItems();
  int row = 0;
  for (const AboutRow& r : aboutRows(tab)) {
    list->InsertItem(row, r.label);
    list->SetItemText(row, 1, r.value);
    ++row;
  }
}

ui::LRESULT AboutDialog::OnNotify(int id, const ui::NotifyInfo& info) {
  if (id == IDC_ABOUT_TAB && info.code == ui::TCN_SELCHANGE) showTab(info.item);
  return 0;
}

}  // namespace zpt
