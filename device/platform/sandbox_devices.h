#pragma once
// A program run against a scratch device tree (MQT_ROOT set) by a test sandbox takes its
// simulated flash, watchdog and outside-command log from files the test left under
// "<root>/dev/sim/": "flash.conf" (FlashSimulator::loadConfig), "watchdog.log" (present: a
// WatchdogRecorder appends its events there; "watchdog.unit" may hold the driver's unit) and
// "commands.log": outside commands are always appended there instead of run (the file and its
// folder are made when missing), each answering 0, and a reboot ends the process. Without
// MQT_ROOT nothing is installed and the real devices are used.
#include <string>

#include "device/platform/command_runner.h"

namespace devplat {

// Installs what the sandbox files ask for; returns how many seams were taken over.
int installSandboxDevices();

// Appends each command line to a file and answers 0; a reboot is logged and ends the process.
class CommandLog : public CommandRunner {
 public:
  explicit CommandLog(std::string hostPath) : path_(std::move(hostPath)) {}
  int run(const std::string& command) override;
  void awaitReboot() override;

 private:
  std::string path_;
};

}  // namespace devplat
