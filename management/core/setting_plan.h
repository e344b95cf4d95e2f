// What the IP-setting job will send to which device, decided on the window's thread from the
// checked rows and the choices of the network-setting dialog.
#pragma once

#include <string>
#include <vector>

#include "ip_file.h"
#include "topq_client.h"

namespace mqt {

struct SettingRow {
  int row = -1;
  topq::TopqDeviceRecord record;
};

struct SettingChoice {
  bool fileForm = false;
  std::string fileName;
  bool staticIp = true;
  Ipv4 start{}, end{}, netmask{}, gateway{}, dns{};
};

struct SettingTarget {
  int row = -1;
  topq::TopqDeviceRecord record;  // with the new settings written in
  NetworkChange change;
};

struct SettingPlan {
  std::vector<SettingTarget> targets;
  std::vector<int> noAddress;  // range form: rows beyond the range's last address
  std::string error;           // file form: the file cannot be read
};

// Range form: the checked rows in row order take the range's addresses in turn. File form:
// each row whose MAC, written "%02X:%02X:%02X:%02X:%02X:%02X", equals a counting line's MAC
// word exactly takes that line (the first such line).
SettingPlan PlanSettings(const std::vector<SettingRow>& rows, const SettingChoice& choice);

}  // namespace mqt
