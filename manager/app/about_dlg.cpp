#include "about_dlg.h"

#include <ctime>

#include "codec/library_version.h"
#include "com/guid.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "ui/message_box.h"
#include "ui/painter.h"
#include "ui/report_list.h"
#include "ui/value_controls.h"
#include "viewerctrl/zpt_viewer_interfaces.h"
#include "win/file_version_info.h"
#include "win/module_path.h"

namespace mgr {

std::function<std::array<int, 4>()> CAboutDlg::sendAudioVersion;

namespace {
constexpr const char* kTabs[] = {"ZPTViewerCtrl.ocx", "ZPTNetSource.ax", "TOPQM.dll", "avcodec.dll",
                                 "ZPTSendAudio.lib"};
constexpr const char* kRows[] = {"File Name",    "Original File Name", "Product Name", "Internal Name",
                                 "File Version", "Product Version",    "Path"};
}  // namespace

ui::DialogTemplate CAboutDlg::Template() {
  ui::DialogTemplate t{"QMXManager Info", 450, 320, {}};
  t.controls = {
      {1015, ui::ControlKind::Tab, ui::Rect::FromXYWH(15, 60, 405, 225), ""},
      {1016, ui::ControlKind::ReportList, ui::Rect::FromXYWH(25, 125, 385, 147), ""},
      {1018, ui::ControlKind::Static, ui::Rect::FromXYWH(67, 16, 270, 13), ""},
      {ui::IDOK, ui::ControlKind::Button, ui::Rect::FromXYWH(360, 5, 75, 25), "OK", ui::BS_DEFPUSHBUTTON},
      {1019, ui::ControlKind::Static, ui::Rect::FromXYWH(67, 38, 349, 13), ""},
  };
  return t;
}

CAboutDlg::CAboutDlg(ui::Window* parent, const std::string& folder, const ui::Rect& monitor)
    : ui::Dialog(Template(), parent), folder_(folder), monitor_(monitor) {
  picture_ = std::make_unique<CDib>();
  if (!picture_->Load(folder_ + "/about.bmp")) picture_.reset();
}

bool CAboutDlg::OnInitDialog() {
  const int cx = monitor_.left + monitor_.Width() / 2, cy = monitor_.top + monitor_.Height() / 2;
  if (HasPicture()) {
    MoveWindow(cx - 102, cy - 70, 205, 140);
    for (int id : {1015, 1016, 1018, 1019, ui::IDOK})
      if (ui::Window* w = Item(id)) w->ShowWindow(false);
    return true;
  }
  MoveWindow(cx - 225, cy - 160, 450, 320);
  SetItemText(1018, std::string("QMX Manager V4.1  Build:") + __DATE__ + " " + __TIME__);
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  SetItemText(1019, "Copyright (C) " + std::to_string(tm.tm_year + 1900) + " the ZPT suite's makers.");
  auto* tabs = ItemAs<ui::TabControl>(1015);
  for (int i = 0; i < 5; ++i) tabs->InsertItem(i, kTabs[i]);
  auto* list = ItemAs<ui::ReportList>(1016);
  list->InsertColumn(0, "Specification Name", 125);
  list->InsertColumn(1, "Description", 800);
  for (int r = 0; r < 7; ++r) list->InsertItem(r, kRows[r]);
  list->raise();
  tabs->SetCurSel(0);
  FillTab(0);
  return true;
}

bool CAboutDlg::ValuesOfTab(int tab, std::array<std::string, 7>& out) const {
  if (tab == 3) {
    const codec::LibraryVersion v = codec::CodecLibraryVersion();
    const std::string file = v.path.substr(v.path.find_last_of('/') + 1);
    out = {"FFmpeg codec library", file, "FFmpeg", "avcodec", v.text, v.text, v.path};
    return !v.path.empty();
  }
  if (tab == 4) {
    const std::array<int, 4> n = sendAudioVersion ? sendAudioVersion() : std::array<int, 4>{};
    char version[64];
    std::snprintf(version, sizeof version, "%d. %d. %d. %d", n[0], n[1], n[2], n[3]);
    out = {"Unspecified",
           "ZPTSendAudio",
           "ZPTSendAudio.lib",
           "ZPTSendAudio.lib",
           version,
           version,
           "This library is a build-in library of QMXManager4.1"};
    return true;
  }
  win::CFileVersionInfo info;
  char path[1024] = {};
  bool ok = false;
  if (tab == 0) ok = info.OpenByClsid(com::guidToString(zpt::CLSID_ZPTViewerCtrl), path, sizeof path);
  else if (tab == 1) ok = info.OpenByClsid(com::guidToString(zpt::CLSID_ZPTNetSource), path, sizeof path);
  else if (tab == 2) ok = info.Open(win::modulePath("TOPQM.dll").c_str(), path, sizeof path);
  if (!ok) return false;
  out = {info.GetFileDescription(),
         info.GetOriginalFileName(),
         info.GetProductName(),
         info.GetInternalName(),
         info.GetFileVersion(),
         info.GetProductVersion(),
         path};
  return true;
}

void CAboutDlg::FillTab(int tab) {
  auto* list = ItemAs<ui::ReportList>(1016);
  std::array<std::string, 7> values;
  if (!ValuesOfTab(tab, values)) {
    values = {};
    ui::MessageBox(this, "This File isn't installed!!", "Error", ui::MB_OK | ui::MB_ICONERROR);
  }
  for (int r = 0; r < 7; ++r) list->SetItemText(r, 1, values[r]);
}

ui::LRESULT CAboutDlg::OnNotify(int id, const ui::NotifyInfo& info) {
  if (id == 1015 && info.code == ui::TCN_SELCHANGE) FillTab(ItemAs<ui::TabControl>(1015)->GetCurSel());
  return 0;
}

void CAboutDlg::OnPaint(ui::Painter& p) {
  if (HasPicture()) picture_->Draw(p, 0, 0);
}

void CAboutDlg::OnLButtonUp(ui::WPARAM, ui::Point) {
  if (HasPicture()) EndDialog(ui::IDCANCEL);
}

}  // namespace mgr
