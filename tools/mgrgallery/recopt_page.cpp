// The recopt page: the recording options dialog on camera 1 of the program folder's
// NodeInfo.mni (made with a default camera when it has none), saved after OK.
#include <QApplication>

#include <cstring>

#include "gallery_main.h"
#include "gallery_output.h"
#include "manager/core/language_table.h"
#include "manager/core/settings_files.h"
#include "manager/ui/recording_options_dlg.h"
#include "pages.h"

namespace gallery {
namespace {

mgr::CCamInfo& FirstCamera(mgr::ManagerSettings& s) {
  if (!s.cameras[0]) {
    s.cameras[0] = std::make_unique<mgr::CCamInfo>();
    s.cameras[0]->SetAlias("Camera 1");
    s.cameras[0]->SetAddress("127.0.0.1");
    s.cameras[0]->SetPort(1852);
    s.cameras[0]->SetChannel(4);
    s.lastCamera = 0;
  }
  return *s.cameras[0];
}

// 1 after OK, 2 after Cancel; a refused OK keeps the dialog open, which is then cancelled.
int Answer(mgr::CRecordingOptionsDlg& d, const std::string& answer) {
  const int button = answer == "ok" ? ui::IDOK : ui::IDCANCEL;
  d.Send(ui::WM_COMMAND, ui::MakeWParam(static_cast<std::uint16_t>(button), ui::BN_CLICKED), 0);
  if (d.IsDestroyed()) return button == ui::IDOK ? 1 : 2;
  PrintLine("result=open");
  d.Send(ui::WM_COMMAND, ui::MakeWParam(ui::IDCANCEL, ui::BN_CLICKED), 0);
  return 2;
}

}  // namespace

int RunRecoptPage(const Options& o) {
  mgr::ManagerSettings settings;
  if (!mgr::LoadSettings(o.programDir, 1, settings)) {
    PrintLine("error=settings");
    return 1;
  }
  mgr::CCamInfo& cam = FirstCamera(settings);
  mgr::InitLanguageTable(o.programDir);  // as the manager does at start
  GalleryMain main({});
  std::vector<mgr::CCamInfo*> cameraSlots;
  for (auto& c : settings.cameras) cameraSlots.push_back(c.get());
  main.SetCameras(cameraSlots);
  main.MoveWindow(0, 0, 1000, 700);
  main.ShowWindow(true);

  int result = 0;
  {
    mgr::CRecordingOptionsDlg d;
    d.SetCamera(&cam);
    d.SetChannel(0);
    d.SetInitialDrive(cam.m_saveDrive[0][0] ? cam.m_saveDrive[0] : "C:\\");
    d.SetShowSchedule(!o.noSchedule);
    d.SetExisting(o.existing);
    d.SetServerName(cam.GetAlias());
    d.SetChannelName("CH #1");
    if (o.now) d.SetClock([now = o.now] { return static_cast<std::time_t>(now); });
    d.CreateModeless();
    QApplication::processEvents();
    for (const Action& a : o.steps)
      if (!ApplyAction(a, &d, {})) PrintLine("step failed: " + a.verb + ":" + a.target);
    QApplication::processEvents();
    PrintDialog(&d);
    if (o.layout) {
      for (int id : {1001, 1035, 6094, ui::IDOK, ui::IDCANCEL})
        if (ui::Window* w = d.Item(id)) PrintRect(std::to_string(id), w, &d);
      for (int id : {ui::IDOK, ui::IDCANCEL, 6018, 6045})
        PrintLine("text id=" + std::to_string(id) + " text=" + Quoted(d.GetItemText(id)));
    }
    if (!o.screenshot.empty() && !SaveScreenshot(&d, o.screenshot)) return 1;
    if (o.stay) return StayOpen(&d);
    if (o.answer.empty()) return 0;
    result = Answer(d, o.answer);
  }
  mgr::FreeLanguageTable();
  PrintLine("result=" + std::to_string(result));
  if (result == 1) {
    if (!mgr::SaveSettings(settings, false)) {
      PrintLine("error=save");
      return 1;
    }
    PrintLine("saved=" + settings.nodeInfoPath());
  }
  return 0;
}

}  // namespace gallery
