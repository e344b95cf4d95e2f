// The firmware-update and factory-default jobs (MqtUpdateManagerThreadProcRun,
// MqtFactoryDefaultThreadProcRun): first every device gets its programs and its command, then
// the job waits for the devices to answer discovery again.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "job_events.h"
#include "telnet_session.h"

namespace mqt {

struct DeviceJobTarget {
  int key = 0;
  int row = -1;
  topq::TopqDeviceRecord record;
};

struct DeviceJobConfig {
  JobKind kind = JobKind::Update;
  std::vector<DeviceJobTarget> devices;
  std::string user, password;  // FTP and shell logins
  std::string prompt;          // the device type's shell prompt
  std::string version;         // update: expected text of /usr/version ("" no check)
  bool factoryAfter = false;   // update: factory settings after the update (check box 1062)
  // Local files written from the program's resources. An empty (or absent) server program
  // means the device's own FTP server is kept: no swap.
  std::string serverPath, toolPath, packagePath, factoryToolPath;
  std::uint16_t ftpPort = 21, telnetPort = 23;
  int tickMs = 8000;          // one progress step; 1000 in the factory-default job
  int limitTicks = 99;        // a device not back after this many ticks fails
  int cycleMs = 3000;         // search cycle of the come-back wait
  int settleMs = 3000;        // pause between the command phase and the wait
  int serverRetryMs = 10000;  // uploads after the server swap are retried this long
  int commandMs = 10000;      // one shell command
  TelnetTimeouts telnet;
};

struct DeviceJobResult {
  int completed = 0;
  int failed = 0;
};

// Runs the whole job and reports every status; JobDone at the end.
DeviceJobResult RunDeviceJob(const DeviceJobConfig& config, JobEvents& events, const std::atomic<bool>& stop);

// The device-type table: index 0 "TUVA", 1 "KIRVAN"; false for any other index (a job
// without device type is refused).
bool DeviceTypePrompt(int projectCode, std::string& prompt);
const char* DeviceTypeName(int projectCode);

// The upgrade command: "/tmp/xupgrade -b", " -f " only with factory settings, and " &".
std::string UpgradeCommand(bool factory);

}  // namespace mqt
