#pragma once
// Command line of mqtjob.
#include <optional>
#include <string>
#include <vector>

#include "management/core/ipv4_text.h"

namespace mqtjob {

enum class Action { Discover, Apply, IpRange, IpFile, Update, FactoryDefault };

struct JobOptions {
  Action action = Action::Discover;
  std::string applyMac;
  std::vector<std::string> macs;  // the "checked rows"; empty: every device found
  std::string ipRangeStart, ipRangeEnd, ipFile;
  std::string ip, netmask, gateway, dns;  // Apply's new values, the range's network
  bool dhcp = false;
  std::string package, version;
  bool factory = false;  // update: factory settings afterwards
  std::string type;      // TUVA or KIRVAN
  std::string user, password;
  bool userGiven = false, passwordGiven = false;
  double limitSeconds = 0;  // 0: the settings' limits
};

// Nothing (after printing the reason or the help) when the program should stop with exitCode.
std::optional<JobOptions> parseJobOptions(int argc, char** argv, int& exitCode);

}  // namespace mqtjob
