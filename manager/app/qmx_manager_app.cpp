#include "qmx_manager_app.h"
#include "manager/ui/counted_dialog.h"
#include "manager/ui/ctrl_messages.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "audio/sound_server.h"
#include "manager/core/language_table.h"
#include "manager/core/monitor_probe.h"
#include "manager/core/screen_layout.h"
#include "manager/core/settings_files.h"
#include "manager_report.h"
#include "media/stock_filters.h"
#include "qmx_manager_dlg.h"
#include "ui/message_box.h"
#include "ui/monitors.h"
#include "ui/window.h"
#include "win/module_path.h"
#include "win/profile.h"

namespace mgr {

namespace {
constexpr const char* kCaption = "QMX Manager";

// Text 124 with the library's name in place of its "%s" (never used as a format).
std::string ReplaceMissing(std::string text, const std::string& name) {
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}
}  // namespace

CQMXManagerApp::~CQMXManagerApp() {
  if (filter_) ui::RemoveKeyFilter(filter_);
  if (secure_) dlclose(secure_);
  FreeLanguageTable();
}

int CQMXManagerApp::Box(const std::string& text, unsigned flags) {
  return ui::MessageBox(nullptr, text, kCaption, flags);
}

bool CQMXManagerApp::GetModuleFolder() {
  folder_ = win::programFolder();
  return !folder_.empty();
}

void CQMXManagerApp::WriteMonitorHandles() {
  const ui::Rect vs = ui::VirtualScreen();
  const MonitorProbe probe = ProbeMonitors({vs.left, vs.top, vs.Width(), vs.Height()}, [](int x, int y) {
    return ui::MonitorFromPoint({x, y}).id;
  });
  mgr::WriteMonitorHandles(folder_ + "/QMXManager.ini", probe);
}

std::string CQMXManagerApp::CheckLibraries() {
  // Opened at run time by their path in the program folder, so a missing one is named to the
  // user instead of stopping the program before it starts.
  for (const char* name : {"ZPTSecure.dll", "TOPQM.dll"}) {
    void* lib = dlopen(win::modulePath(name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return name;
    if (std::strcmp(name, "ZPTSecure.dll") == 0) secure_ = lib;
    else dlclose(lib);
  }
  return {};
}

int CQMXManagerApp::InitInstance() {
  if (!GetModuleFolder()) {
    Box("Not Found QMXManager.exe Path Name", ui::MB_OK | ui::MB_ICONERROR);
    return 1;
  }
  WriteMonitorHandles();
  const std::string ini = folder_ + "/QMXManager.ini";
  monitor_ = static_cast<std::uint32_t>(win::GetPrivateProfileInt("MONITOR1", "HANDLE", 0, ini.c_str()));
  const int monitor2 = win::GetPrivateProfileInt("MONITOR2", "HANDLE", 0, ini.c_str());
  const InstanceChoice choice = ChooseInstance(
      [this](const char* name) {
        bool existed = false;
        win::NamedMutex& m = std::strcmp(name, kFirstInstanceMutex) == 0 ? first_ : second_;
        // Without the object the instance count is unknown: this start goes on as the first,
        // and says why in the log.
        if (const win::ErrorCode e = m.create(name, true, &existed); e != win::ERROR_SUCCESS)
          std::fprintf(stderr, "QMXManager4: no instance mutex %s: %s\n", name, win::errorText(e).c_str());
        return existed;
      },
      monitor2);
  if (choice == InstanceChoice::Quit) return 0;  // silently: at most two, one per monitor
  if (choice == InstanceChoice::Second) {
    instance_ = 2;
    monitor_ = static_cast<std::uint32_t>(monitor2);
  }
  media::registerStockFilters();
  InitLanguageTable(folder_);
  if (const std::string missing = CheckLibraries(); !missing.empty()) {
    Box(ReplaceMissing(GetLangText(124, "Error : Not found %s\nin anywhere\nApplication Re-Install !!!"), missing),
        ui::MB_OK | ui::MB_ICONERROR);
    return 1;
  }
  const int audio = audio::mixerDeviceCount();
  if (audio == 0 &&
      Box(GetLangText(123,
                      "An audio device is not found on PC \n\nDo you want to run QMX Manager without an audio device?"),
          ui::MB_OKCANCEL | ui::MB_ICONWARNING) == ui::IDCANCEL)
    return 0;
  using InitFn = int (*)(const char*);
  using EnabledFn = int (*)();
  auto init = reinterpret_cast<InitFn>(dlsym(secure_, "InitQlvSecure"));
  auto enabled = reinterpret_cast<EnabledFn>(dlsym(secure_, "IsEnablePasswd"));
  auto isAdmin = reinterpret_cast<int (*)(const char*)>(dlsym(secure_, "IsAdmin"));
  std::string copy = folder_;
  if (init) init(copy.c_str());
  const bool password = enabled && enabled() == 1;
  if (password && Parts().RunPassword(nullptr, isAdmin) != ui::IDOK) return 0;

  auto settings = std::make_unique<ManagerSettings>();
  LoadSettings(folder_, instance_, *settings);
  ManagerRun run{folder_, instance_, monitor_, audio, password, isAdmin, options_.clockOffset, options_.report};
  CQMXManagerDlg dlg(run, std::move(settings));
  if (!dlg.ViewersReady()) {
    Box(ReplaceMissing(GetLangText(124, "Error : Not found %s\nin anywhere\nApplication Re-Install !!!"),
                       "ZPTViewerCtrl.ocx"),
        ui::MB_OK | ui::MB_ICONERROR);
    return 1;
  }
  main_ = &dlg;
  ui::SetMainWindow(&dlg);
  filter_ = ui::InstallKeyEventFilter([this](const ui::KeyEvent& k) { return PreTranslateMessage(k); });
  if (options_.onWindow) options_.onWindow(dlg);
  dlg.DoModal();
  ui::RemoveKeyFilter(filter_);
  filter_ = 0;
  main_ = nullptr;
  ui::SetMainWindow(nullptr);
  return 0;
}

bool CQMXManagerApp::PreTranslateMessage(const ui::KeyEvent& key) {
  if (main_ == nullptr) return false;
  const bool down = key.msg == ui::WM_KEYDOWN;
  if (key.vk == kVkEscape && GetOpenDialogCount() == 0) {  // the main window's: never a close
    if (EscapeLeavesFullScreen(down, key.vk, main_->IsFullScreen())) main_->LeaveFullScreen();
    return true;
  }
  const KeyDecision d = keys_.OnKey(down, key.vk, key.repeat, GetOpenDialogCount(), true);
  ui::Window* button = main_->Panel() ? main_->Panel()->Button(d.controlId) : nullptr;
  switch (d.action) {
    case KeyAction::Pass: return false;
    case KeyAction::Swallow: return true;
    case KeyAction::ButtonDown:
      if (button) button->Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, 0);
      return true;
    case KeyAction::ButtonUp:
      if (button) button->Send(ui::WM_LBUTTONUP, ui::MK_LBUTTON, 0);
      return true;
    case KeyAction::Snapshot: NotifyMainWindow(WM_CTRL_CLICKED, static_cast<ui::WPARAM>(d.controlId), 0); return true;
  }
  return false;
}

}  // namespace mgr
