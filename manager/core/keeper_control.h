#pragma once
// The manager's hold on its space keeper (ZPTSpaceMgr): started from the program folder,
// stopped through the instance's two events, started again when what it reads has changed.
// The keeper of the second instance is started with --instance=2 and listens to that
// instance's events, so neither instance stops the other's keeper.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/named_event.h"
#include "win/process.h"

namespace mgr {

class KeeperControl {
 public:
  // folder: the program folder; instance 1 or 2.
  KeeperControl(std::string folder, int instance);
  ~KeeperControl();
  KeeperControl(const KeeperControl&) = delete;
  KeeperControl& operator=(const KeeperControl&) = delete;

  // The two auto-reset events, not signalled; false (and a debug line) for each that failed.
  bool CreateEvents();
  // Starts the keeper unless the one started before still runs (checked without waiting).
  void Start();
  // Sets the terminating event (terminate) or the setting-changed one, and waits for the
  // keeper to end: at most waitMs, then it is ended. Returns 1.
  int Stop(bool terminate, std::uint32_t waitMs = 3000);
  bool Running();
  int pid() const { return process_.isStarted() ? process_.pid() : 0; }
  // The arguments the keeper was started with ("--instance=2" for the second instance).
  const std::vector<std::string>& args() const { return args_; }
  // Milliseconds the last stop took, and whether the keeper had to be ended.
  long lastStopMs() const { return lastStopMs_; }
  bool lastStopForced() const { return lastStopForced_; }
  // Told of every start and stop (pid, milliseconds), for the program's report.
  std::function<void(const char* what, int pid, long ms)> onChange;

 private:
  std::string folder_;
  int instance_;
  win::NamedEvent settingChanged_;
  win::NamedEvent terminating_;
  win::Process process_;
  std::vector<std::string> args_;
  long lastStopMs_ = 0;
  bool lastStopForced_ = false;
};

}  // namespace mgr
