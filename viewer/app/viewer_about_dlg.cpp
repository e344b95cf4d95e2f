#include "viewer_about_dlg.h"

#include <ctime>

#include "ui/monitors.h"
#include "ui/painter.h"

namespace viewer::app {

namespace {
constexpr int IDC_BUILD = 1042, IDC_OWNER = 1043, IDC_OK = 1215;

ui::DialogTemplate aboutTemplate() {
  ui::DialogTemplate t;
  t.caption = CViewerAboutDlg::buildLine();
  t.width = 450;
  t.height = 100;
  t.controls = {{IDC_BUILD, ui::ControlKind::Static, {12, 12, 438, 32}, ""},
                {IDC_OWNER, ui::ControlKind::Static, {12, 38, 438, 58}, ""},
                {IDC_OK, ui::ControlKind::Button, {370, 66, 438, 90}, "OK", ui::BS_DEFPUSHBUTTON}};
  return t;
}
}  // namespace

std::string CViewerAboutDlg::buildLine() { return std::string("QMXViewer2.1  Build:") + __DATE__ + " " + __TIME__; }

std::string CViewerAboutDlg::ownerLine(const std::string& oem) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::string line = "Copyright (C) " + std::to_string(tm.tm_year + 1900);
  if (!oem.empty()) line += " " + oem + ". All rights reserved.";
  return line;
}

CViewerAboutDlg::CViewerAboutDlg(ui::Window* parent, const std::string& programFolder, const std::string& oem)
    : ui::Dialog(aboutTemplate(), parent), oem_(oem) {
  dib_.Load(programFolder + "/aboutv.bmp");
}

bool CViewerAboutDlg::OnInitDialog() {
  const ui::Rect work = ui::MonitorFromPoint(ui::CursorPos()).workArea;
  const int cx = (work.left + work.right) / 2, cy = (work.top + work.bottom) / 2;
  if (dib_.IsLoaded()) {
    for (int id : {IDC_BUILD, IDC_OWNER, IDC_OK})
      if (ui::Window* w = Item(id)) w->ShowWindow(false);
    MoveWindow(cx - 205 / 2, cy - 140 / 2, 205, 140);
  } else {
    SetItemText(IDC_BUILD, buildLine());
    SetItemText(IDC_OWNER, ownerLine(oem_));
    MoveWindow(cx - 225, cy - 160, 450, 100);
  }
  return true;
}

void CViewerAboutDlg::OnPaint(ui::Painter& p) {
  if (dib_.IsLoaded()) dib_.Draw(p, 0, 0);
}

void CViewerAboutDlg::OnLButtonUp(ui::WPARAM, ui::Point) {
  if (dib_.IsLoaded()) EndDialog(ui::IDOK);
}

}  // namespace viewer::app
