#include "device/platform/sandbox_devices.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "device/platform/flash.h"
#include "device/platform/path_root.h"
#include "device/platform/watchdog.h"

namespace devplat {

namespace {
bool exists(const std::string& p) { return access(p.c_str(), F_OK) == 0; }
}  // namespace

int CommandLog::run(const std::string& command) {
  FILE* f = std::fopen(path_.c_str(), "ae");
  if (f == nullptr) return -1;
  std::fprintf(f, "%s\n", command.c_str());
  std::fclose(f);
  return 0;
}

void CommandLog::awaitReboot() {
  run("<reboot>");
  std::fflush(nullptr);
  _exit(0);
}

int installSandboxDevices() {
  if (deviceRoot().empty()) return 0;
  int n = 0;
  std::string dir = devicePath("/dev/sim/");
  if (exists(dir + "flash.conf")) {
    static FlashSimulator flash;
    if (flash.loadConfig(dir + "flash.conf")) {
      setFlashIo(&flash);
      ++n;
    }
  }
  if (exists(dir + "watchdog.log")) {
    int unit = 1;
    std::ifstream(dir + "watchdog.unit") >> unit;
    static WatchdogRecorder dog(monotonicMs, unit > 0 ? unit : 1, dir + "watchdog.log");
    setWatchdogIo(&dog);
    ++n;
  }
  // Under MQT_ROOT no outside command runs, ever: a tool started on a PC by mistake must not
  // unmount, reconfigure or reboot the PC. Without a log the test named, one is made.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!exists(dir + "commands.log")) std::ofstream(dir + "commands.log", std::ios::app);
  static CommandLog log(dir + "commands.log");
  setCommandRunner(&log);
  ++n;
  return n;
}

}  // namespace devplat
