// Deleting a server, and the programs the main window starts: the playback viewer and the
// sound mixer (by absolute path; a window of theirs already open is raised instead).
#include <cstdio>

#include "device_tree_ctrl.h"
#include "live_view_cell.h"
#include "main_commands.h"
#include "manager/core/cam_info.h"
#include "manager/core/device_tree_logic.h"
#include "manager/core/language_table.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"
#include "ui/foreign_window.h"
#include "ui/message_box.h"
#include "ui/messaging.h"
#include "ui/monitors.h"
#include "win/instance_knock.h"
#include "win/registry.h"

namespace mgr {
namespace {

constexpr const char* kViewerTitle = "QMX Viewer";
constexpr const char* kViewerMutex = "_QMXVIEWER_MUTEX_";
constexpr const char* kMixerTitle = "Recording Control";
constexpr const char* kManagerSettingsKey = "Software\\ZPT\\QMXManager4";

// The sound mixer's program and arguments: settings of the registry store (the system's mixer
// has no fixed place here), by default PulseAudio's volume control on its input page.
std::string Setting(const char* name, const char* fallback) {
  win::Registry reg;
  std::string v;
  if (reg.GetString(win::RegRoot::CurrentUser, kManagerSettingsKey, name, v) == win::RegStatus::Ok && !v.empty())
    return v;
  return fallback;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

}  // namespace

void CMainCommands::AddServer() {
  ManagerSettings& s = dlg_.Settings();
  CDeviceTreeCtrl* tree = dlg_.DeviceTree();
  if (tree == nullptr) return;
  const int used = s.cameraCount();
  if (used >= kMaxCameras) {
    ui::MessageBox(&dlg_, GetLangText(127, "Warning : Registered Cameras are full"), "QMX Manager",
                   ui::MB_OK | ui::MB_ICONWARNING);
    return;
  }
  if (dlg_.RunServerDialog(true, used) != ui::IDOK) return;
  // The dialog chose the slot: the one camera that has no tree item yet.
  int slot = -1;
  for (int i = 0; i < kMaxCameras && slot < 0; ++i)
    if (s.cameras[i] && s.cameras[i]->m_treeItem == nullptr) slot = i;
  if (slot < 0) return;  // the dialog stored nothing
  CCamInfo* cam = s.cameras[slot].get();
  const ui::TreeItem root = tree->InsertItem(cam->GetAlias(), 0, 0);
  cam->m_treeItem = reinterpret_cast<void*>(root);
  for (int c = 0; c < cam->GetChannel() && c < kCamChannels; ++c)
    tree->InsertItem("CH #" + std::to_string(c + 1), 1, 1, root);
  tree->Retag();
  dlg_.SaveSettings();
  dlg_.Trace(-1, "server_added", "slot=" + std::to_string(slot));
}

void CMainCommands::DeleteServer(int slot) {
  CCamInfo* cam = dlg_.CameraSlot(slot);
  CDeviceTreeCtrl* tree = dlg_.DeviceTree();
  if (cam == nullptr || tree == nullptr) return;
  if (ui::MessageBox(&dlg_, GetLangText(128, "Warning : Are You Sure?"), "QMX Manager",
                     ui::MB_OKCANCEL | ui::MB_ICONWARNING) != ui::IDOK)
    return;
  bool shown = false;
  for (int c = 0; c < kCamChannels; ++c) shown = shown || (cam->m_viewIndex[c] >= 0 && cam->m_displayFlag[c]);
  CLiveViewCell* selected = Selected();
  if (selected && selected->Camera() == cam) {
    dlg_.SelectViewByIndex(-1, 4);  // the panel lets the camera go with the selection
  }
  if (shown) dlg_.StopTalkBack();  // the talk-back of its screens ends with them
  if (!tree->Logic().StopServerChannels(*cam)) {
    dlg_.Trace(-1, "server_deleted", "slot=" + std::to_string(slot) + " ok=0");
    return;
  }
  RemoveServer(slot);
  dlg_.Trace(-1, "server_deleted", "slot=" + std::to_string(slot) + " ok=1");
}

void CMainCommands::RemoveServer(int slot) {
  ManagerSettings& s = dlg_.Settings();
  CDeviceTreeCtrl* tree = dlg_.DeviceTree();
  CCamInfo* cam = s.cameras[slot].get();
  if (const auto item = reinterpret_cast<ui::TreeItem>(cam->m_treeItem)) tree->DeleteItem(item);
  cam->m_treeItem = nullptr;
  s.cameras[slot].reset();
  CloseUpCameras(s.cameras, slot);
  if (s.lastCamera > 0) --s.lastCamera;
  tree->Retag();
  dlg_.SaveSettings();
}

void CMainCommands::StartProgram(const std::string& path, const std::vector<std::string>& args) {
  started_.remove_if([](win::Process& p) { return !p.running(); });
  win::Process p;
  if (p.start(path, args) == win::ERROR_SUCCESS) started_.push_back(std::move(p));
}

void CMainCommands::StartViewer() {
  // A running viewer comes forward when knocked on; one found by its title is raised here.
  if (win::knockInstance(kViewerMutex) == win::ERROR_SUCCESS) {
    dlg_.Trace(-1, "viewer", "raised=1 by=knock");
    return;
  }
  if (const ui::ForeignWindow w = ui::FindForeignWindow(kViewerTitle)) {
    ui::RaiseForeignWindow(w);
    dlg_.Trace(-1, "viewer", "raised=1 by=title");
    return;
  }
  const std::string folder = dlg_.Run().folder;
  for (const char* name : {"QMXViewer2.exe", "QMXViewer.exe"}) {
    started_.remove_if([](win::Process& p) { return !p.running(); });
    win::Process p;
    if (p.start(folder + "/" + name) == win::ERROR_SUCCESS) {
      started_.push_back(std::move(p));
      dlg_.Trace(-1, "viewer", std::string("started=") + name);
      return;
    }
  }
  dlg_.Trace(-1, "viewer", "started=none");
}

void CMainCommands::CentreMixer() {
  const ui::ForeignWindow w = ui::FindForeignWindow(kMixerTitle);
  if (w == 0) {
    dlg_.Trace(-1, "mixer", "found=0");
    return;
  }
  ui::RaiseForeignWindow(w);
  const auto m = ui::MonitorById(dlg_.Run().monitor);
  const ui::Rect area = m ? m->bounds : ui::MonitorOfWindow(&dlg_).bounds;
  ui::CentreForeignWindow(w, area.left, area.top, area.Width(), area.Height());
  dlg_.Trace(-1, "mixer", "found=1");
}

void CMainCommands::StartMixer() {
  if (ui::FindForeignWindow(kMixerTitle) != 0) return CentreMixer();
  StartProgram(Setting("SoundMixer", "/usr/bin/pavucontrol"), Words(Setting("SoundMixerArguments", "--tab=4")));
  // Its window comes a moment later: looked for after 500 ms, on a window timer.
  dlg_.After(500, [this] { CentreMixer(); });
}

}  // namespace mgr
