// MQTManagement: finds devices, changes their network settings, shows their video, and
// upgrades or resets them in batches.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "management/ui/main_dialog.h"
#include "script_driver.h"
#include "ui/close_signals.h"
#include "ui/display_platform.h"
#include "ui/message_loop.h"
#include "ui/system_look.h"
#include "win/module_path.h"

namespace {

void usage() {
  std::puts(
      "usage: MQTManagement [--folder DIR] [--do ACTION ...] [--report] [--screenshot F.png]\n"
      "  --folder DIR        where MQTManagement.ini and MQTManagementLanguage.ini are\n"
      "                      (default: the program folder)\n"
      "  --do ACTION         a scripted step on the window, in order, each once the window is idle:\n"
      "                      discover, clear, arp, check-all, check:ROW, uncheck:ROW, select:ROW, sort:COLUMN,\n"
      "                      apply[:IP], ipsetting, firmware, update, factory, cancel, wait:MS,\n"
      "                      screenshot:F.png; \"&ACTION\" does not wait; message boxes are answered OK\n"
      "  --user U --password P   the administrator a script logs in with (default root/wasp)\n"
      "  --type TUVA|KIRVAN --package F --version T --factory   the firmware panel of a script\n"
      "  --ip-file F         a script's IP setting takes this IP-assignment file (else the range)\n"
      "  --report            after the script: mode, rows and message boxes as key=value lines\n"
      "  --screenshot F.png  after the script: the window as a picture\n"
      "Without --do the window stays open. Without a display the program says so and exits 2.");
}

}  // namespace

int main(int argc, char** argv) {
  mqtprogram::ScriptOptions o;
  std::string folder = win::programFolder();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--help" || a == "-h") return usage(), 0;
    if (a == "--folder") folder = value();
    else if (a == "--do") o.actions.push_back(value());
    else if (a == "--user") o.user = value();
    else if (a == "--password") o.password = value();
    else if (a == "--package") o.package = value();
    else if (a == "--version") o.version = value();
    else if (a == "--ip-file") o.ipFile = value();
    else if (a == "--type") {
      const std::string t = value();
      o.type = t == "TUVA" ? 0 : t == "KIRVAN" ? 1 : -1;
    } else if (a == "--factory") o.factory = true;
    else if (a == "--report") o.report = true;
    else if (a == "--screenshot") o.screenshot = value();
    else {
      std::fprintf(stderr, "MQTManagement: unknown argument %s (see --help)\n", a.c_str());
      return 2;
    }
  }
  if (const int rc = ui::RequireDisplay("MQTManagement")) return rc;
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  mqtprogram::RecordingPrompter prompter;
  const bool scripted = !o.actions.empty() || o.report || !o.screenshot.empty();
  if (scripted) ui::SetPrompter(&prompter);
  mqtui::MainDialog window(folder);
  if (!window.CreateModeless()) return 1;
  if (!ui::PostCloseOnSignals(window.hwnd()))
    std::fprintf(stderr, "MQTManagement: SIGTERM and SIGINT will not close the window\n");
  if (scripted) {
    const int rc = mqtprogram::RunScript(window, o, prompter);
    if (o.report) mqtprogram::PrintReport(window, prompter);
    window.Destroy();
    ui::SetPrompter(nullptr);
    return rc;
  }
  ui::RunMessagesUntil([&] { return window.IsDestroyed(); }, 0x7fffffff);
  return 0;
}
