// ManagementSettings and MQTManagement.ini, the management tool's settings file in its
// program folder.
#pragma once

#include <string>

#include "ipv4_text.h"

namespace mqt {

struct ManagementSettings {
  bool loaded = false;
  int updateEnable = 0;   // 1 shows the firmware update button
  int ipSettingType = 0;  // 1: addresses from a file
  Ipv4 startIp{}, endIp{}, netmask{}, gateway{}, dns{};
  std::string beforeId, beforePassword, afterId, afterPassword;
  int factoryDefaultEnable = 0;
  int projectCode = 0;          // device type: 0 "TUVA", 1 "KIRVAN"; anything else none chosen
  std::string fileName;         // firmware package, up to 1023 characters
  std::string firmwareVersion;  // expected version text, up to 255 characters

  // Values that the original program had built in, kept as settings with the same values
  // (section "DEFAULTS"; passwords protected like the others).
  std::string deviceId = "root";  // the devices' administrator
  std::string devicePassword = "wasp";
  std::string guestId = "plumb";  // the restricted login of the live view
  std::string guestPassword = "plumb";
  std::string defaultDns = "8.8.8.8";  // IP_SETTING_DEFAULT_DNS when the key is absent
  int updateTimeoutTicks = 99;         // come-back limit of an update, in 8 s ticks
  int factoryTimeoutTicks = 99;        // of a factory default, in 1 s ticks
};

// "<program folder>/MQTManagement.ini"
std::string ManagementSettingsPath();

// When the file exists: every key with its default, loaded = true. Otherwise loaded = false
// and nothing else changes.
void LoadManagementSettings(const std::string& path, ManagementSettings& s);

// Replaces the file in one step with every key in its order (passwords protected for the
// user). False, with the reason, when it cannot be written; the old file then stays.
bool SaveManagementSettings(const std::string& path, const ManagementSettings& s, std::string* why = nullptr);

}  // namespace mqt
