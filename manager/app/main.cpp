// QMXManager4: the live-view and recording manager.
#include <QApplication>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "driver_answers.h"
#include "manager/ui/main_window_parts.h"
#include "manager_driver.h"
#include "manager_report.h"
#include "qmx_manager_app.h"
#include "qmx_manager_dlg.h"
#include "ui/dialog.h"
#include "ui/display_platform.h"
#include "ui/message_box.h"
#include "ui/system_look.h"
#include "win/module_path.h"

namespace {

constexpr const char kUsage[] =
    "QMXManager4: live view and recording of up to 32 camera channels.\n"
    "  --register           register the viewer control and the source filter, then end\n"
    "  --seconds N          close the window the normal way after N seconds\n"
    "  --at T:ACTION        at T seconds after start (repeatable): layout=D full normal select=V rec=V\n"
    "                       stoprec=V quick=V close=V drop=SLOT:CH:V cancel=V folder=NAME suspend\n"
    "                       cells (the cell lines now) totree=V (view V dragged onto the device tree)\n"
    "                       cmd=ID msg=KIND:ID[:VALUE] (KIND clicked hold lbuttondown slider rclicked spare\n"
    "                       hover) press=ID release=ID (the panel's buttons) tree=OP:SLOT[:CH] (OP click\n"
    "                       dblclick rclick select expand; tree=drag:FROM:TO, tree=key:delete|escape|f2,\n"
    "                       tree=empty[:r], tree=dump) answer=ok|cancel|yes|no[:...] menu=ID[:ID...] (the\n"
    "                       next menus' choices, 0 none) clock=YYYY-MM-DDTHH:MM:SS view=V tick=tree\n"
    "                       (the tree's schedule now) rclick=V (a right click on a screen) drive=N\n"
    "                       (entry N of the shown drive pop-up);\n"
    "                       the device links: timesync=V (the time to view V) output=V:INDEX:ON\n"
    "                       talk=V|all|off talkch=V talkback (prints \"talkback running= servers=\")\n"
    "                       serial=N|close (COMn as the remote controller's port; prints\n"
    "                       \"serial open= port=\")\n"
    "  --screenshot F.png   the window as a picture, just before the close of --seconds\n"
    "  --report             key=value lines: start, events, cells, shutdown; boxes take their default\n"
    "  --clock YYYY-MM-DDTHH:MM:SS  the program's wall clock starts there (running on)\n";

int Register() {
  int failures = 0;
  for (const char* name : {"ZPTNetSource.ax", "ZPTViewerCtrl.ocx"}) {
    const std::string path = win::modulePath(name);
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto fn = lib ? reinterpret_cast<std::int32_t (*)()>(dlsym(lib, "DllRegisterServer")) : nullptr;
    const bool ok = fn != nullptr && fn() >= 0;
    std::printf("register=%s ok=%d\n", name, ok ? 1 : 0);
    failures += ok ? 0 : 1;
  }
  return failures == 0 ? 0 : 1;
}

// A scripted run answers every box with its default button, and says what it was.
class DefaultAnswers : public ui::Prompter {
 public:
  explicit DefaultAnswers(mgr::ManagerReport& report) : report_(report) {}
  int Ask(ui::Window*, const std::string& text, const std::string& caption, unsigned flags) override {
    report_.Event(-1, "box", "text=" + mgr::Quoted(text) + " caption=" + mgr::Quoted(caption));
    return mgr::TakeBoxAnswer((flags & 0xF) == ui::MB_YESNO || (flags & 0xF) == ui::MB_YESNOCANCEL ? ui::IDYES
                                                                                                   : ui::IDOK);
  }

 private:
  mgr::ManagerReport& report_;
};

bool ParseClock(const char* text, std::time_t& offset) {
  std::tm tm{};
  if (std::sscanf(text, "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                  &tm.tm_sec) != 6)
    return false;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == -1) return false;
  offset = t - std::time(nullptr);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<mgr::DriverAction> actions;
  double seconds = 0;
  std::string screenshot;
  bool report = false, reg = false;
  std::time_t clockOffset = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    std::string why;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--register") {
      reg = true;
    } else if (a == "--report") {
      report = true;
    } else if (a == "--seconds" && hasValue) {
      seconds = std::atof(argv[++i]);
    } else if (a == "--screenshot" && hasValue) {
      screenshot = argv[++i];
    } else if (a == "--clock" && hasValue) {
      if (!ParseClock(argv[++i], clockOffset)) {
        std::fprintf(stderr, "QMXManager4: --clock needs YYYY-MM-DDTHH:MM:SS\n");
        return 2;
      }
    } else if (a == "--at" && hasValue) {
      mgr::DriverAction action;
      if (!mgr::ParseDriverAction(argv[++i], action, &why)) {
        std::fprintf(stderr, "QMXManager4: --at %s: %s\n", argv[i], why.c_str());
        return 2;
      }
      actions.push_back(action);
    } else {
      std::fprintf(stderr, "QMXManager4: unknown option %s (see --help)\n", a.c_str());
      return 2;
    }
  }
  if (reg) return Register();
  if (const int rc = ui::RequireDisplay("QMXManager4")) return rc;
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  std::unique_ptr<mgr::ManagerReport> out;
  std::unique_ptr<DefaultAnswers> answers;
  if (report || !actions.empty() || seconds > 0) {
    out = std::make_unique<mgr::ManagerReport>();
    if (report) {
      answers = std::make_unique<DefaultAnswers>(*out);
      ui::SetPrompter(answers.get());
      mgr::SetAutomaticAnswers(true);
    }
  }
  mgr::ManagerDriver driver(actions, seconds, screenshot, report ? out.get() : nullptr);
  mgr::AppOptions options;
  options.report = report ? out.get() : nullptr;
  options.clockOffset = clockOffset;
  options.onWindow = [&driver](mgr::CQMXManagerDlg& dlg) { driver.Arm(dlg); };
  mgr::CQMXManagerApp theApp(options);
  const int code = theApp.InitInstance();
  ui::SetPrompter(nullptr);
  return code;
}
