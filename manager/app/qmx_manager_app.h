#pragma once
// CQMXManagerApp: what runs before the main window exists (program folder, monitor probe,
// instance rule, language table, companion libraries, audio device, password gate), then the
// main window modally, and the application-wide key filter.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "manager/core/key_map.h"
#include "ui/key_filter.h"
#include "win/named_mutex.h"

namespace mgr {

class CQMXManagerDlg;
class ManagerReport;

struct AppOptions {
  ManagerReport* report = nullptr;  // --report
  std::time_t clockOffset = 0;      // --clock
  // Called with the main window before it runs (the scripted driver arms its actions).
  std::function<void(CQMXManagerDlg&)> onWindow;
};

class CQMXManagerApp {
 public:
  explicit CQMXManagerApp(AppOptions options) : options_(std::move(options)) {}
  ~CQMXManagerApp();
  // The start-up sequence; the program's exit code (0 also for a silent end).
  int InitInstance();

  bool GetModuleFolder();
  void WriteMonitorHandles();
  // The first of the two companion libraries that does not load, by its Windows name; "".
  std::string CheckLibraries();
  // The application-wide key filter over the main window's panel.
  bool PreTranslateMessage(const ui::KeyEvent& key);

  const std::string& folder() const { return folder_; }
  int instance() const { return instance_; }

 private:
  int Box(const std::string& text, unsigned flags);

  AppOptions options_;
  std::string folder_;
  int instance_ = 1;
  std::uint32_t monitor_ = 0;
  win::NamedMutex first_, second_;
  void* secure_ = nullptr;
  CQMXManagerDlg* main_ = nullptr;
  KeyMap keys_;
  ui::KeyFilterId filter_ = 0;
};

}  // namespace mgr
