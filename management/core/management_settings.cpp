#include "management_settings.h"

#include <sys/stat.h>

#include "win/module_path.h"
#include "win/profile_document.h"
#include "win/profile_store.h"
#include "win/secret.h"

namespace mqt {
namespace {

constexpr const char* kCommon = "COMMON";
constexpr const char* kIp = "IP_SETTING";
constexpr const char* kFirmware = "FIRMWARE_UPDATE";
constexpr const char* kDefaults = "DEFAULTS";

// Cut to at most max bytes, never inside a UTF-8 character.
std::string cut(std::string s, std::size_t max) {
  if (s.size() <= max) return s;
  std::size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  s.resize(n);
  return s;
}

// Four decimal numbers separated by dots; bytes that do not parse keep their earlier values.
void readDotted(const win::ProfileDocument& d, const char* key, const char* def, Ipv4& out) {
  const std::string text = d.GetString(kIp, key, def);
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t digits = 0;
    unsigned v = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 3) {
      v = v * 10 + static_cast<unsigned>(text[pos++] - '0');
      ++digits;
    }
    if (digits == 0 || v > 255) return;
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
    if (i < 3) {
      if (pos >= text.size() || text[pos] != '.') return;
      ++pos;
    }
  }
}

std::string readSecret(const win::ProfileDocument& d, const char* section, const char* key, const char* def) {
  const std::string stored = d.GetString(section, key, def);
  std::string plain;
  switch (win::UnprotectSecretText(stored, plain)) {
    case win::SecretStatus::Ok: return plain;
    case win::SecretStatus::NotOurs: return stored;  // the older readable form
    default: return {};                              // damaged or sealed under another key: never shown as a password
  }
}

bool writeSecret(win::ProfileDocument& d, const char* section, const char* key, const std::string& plain,
                 std::string* why) {
  std::string text;
  if (win::ProtectSecretText(plain, text) != win::SecretStatus::Ok) {
    if (why) *why = "the password could not be protected (key file " + win::SecretKeyPath() + ")";
    return false;
  }
  return d.SetString(section, key, text);
}

}  // namespace

std::string ManagementSettingsPath() { return win::programFolder() + "/MQTManagement.ini"; }

void LoadManagementSettings(const std::string& path, ManagementSettings& s) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    s.loaded = false;
    return;
  }
  const auto doc = win::LoadProfile(path);
  const win::ProfileDocument& d = *doc;
  s.loaded = true;
  s.deviceId = cut(d.GetString(kDefaults, "DEVICE_ID", "root"), 255);
  s.devicePassword = cut(readSecret(d, kDefaults, "DEVICE_PASSWORD", "wasp"), 255);
  s.guestId = cut(d.GetString(kDefaults, "GUEST_ID", "plumb"), 255);
  s.guestPassword = cut(readSecret(d, kDefaults, "GUEST_PASSWORD", "plumb"), 255);
  s.defaultDns = cut(d.GetString(kDefaults, "DEFAULT_DNS", "8.8.8.8"), 255);
  s.updateTimeoutTicks = d.GetInt(kDefaults, "UPDATE_TIMEOUT_TICKS", 99);
  s.factoryTimeoutTicks = d.GetInt(kDefaults, "FACTORY_TIMEOUT_TICKS", 99);
  s.updateEnable = d.GetInt(kCommon, "UPDATE_ENABLE", 256);
  s.ipSettingType = d.GetInt(kIp, "IP_SETTING_TYPE", 256);
  readDotted(d, "IP_SETTING_START_IP", "192.168.1.11", s.startIp);
  readDotted(d, "IP_SETTING_END_IP", "192.168.1.255", s.endIp);
  readDotted(d, "IP_SETTING_SUBNETMASK", "255.255.255.0", s.netmask);
  readDotted(d, "IP_SETTING_GATEWAY", "192.168.1.1", s.gateway);
  readDotted(d, "IP_SETTING_DEFAULT_DNS", s.defaultDns.c_str(), s.dns);
  s.beforeId = cut(d.GetString(kFirmware, "UPDATE_BEFORE_ID", "root"), 255);
  s.beforePassword = cut(readSecret(d, kFirmware, "UPDATE_BEFORE_PASSWORD", "wasp"), 255);
  s.afterId = cut(d.GetString(kFirmware, "UPDATE_AFTER_ID", "root"), 255);
  s.afterPassword = cut(readSecret(d, kFirmware, "UPDATE_AFTER_PASSWORD", "wasp"), 255);
  s.factoryDefaultEnable = d.GetInt(kFirmware, "UPDATE_FACTORYDEFAULT_ENABLE", 256);
  s.projectCode = d.GetInt(kFirmware, "UPDATE_PROJECT_CODE", 256);
  s.fileName = cut(d.GetString(kFirmware, "UPDATE_FILENAME", ""), 1023);
  s.firmwareVersion = cut(d.GetString(kFirmware, "UPDATE_FIRMWARE_VERSION", ""), 255);
}

bool SaveManagementSettings(const std::string& path, const ManagementSettings& s, std::string* why) {
  win::ProfileEditor editor(path);
  if (!editor.ok()) {
    if (why) *why = "the settings file " + path + " cannot be written";
    return false;
  }
  editor.doc() = {};  // the whole file is written anew from the record
  win::ProfileDocument& d = editor.doc();
  bool ok = d.SetInt(kCommon, "UPDATE_ENABLE", s.updateEnable);
  ok = ok && d.SetInt(kIp, "IP_SETTING_TYPE", s.ipSettingType);
  ok = ok && d.SetString(kIp, "IP_SETTING_START_IP", FormatIpv4(s.startIp));
  ok = ok && d.SetString(kIp, "IP_SETTING_END_IP", FormatIpv4(s.endIp));
  ok = ok && d.SetString(kIp, "IP_SETTING_SUBNETMASK", FormatIpv4(s.netmask));
  ok = ok && d.SetString(kIp, "IP_SETTING_GATEWAY", FormatIpv4(s.gateway));
  ok = ok && d.SetString(kIp, "IP_SETTING_DEFAULT_DNS", FormatIpv4(s.dns));
  ok = ok && d.SetString(kFirmware, "UPDATE_BEFORE_ID", s.beforeId);
  ok = ok && writeSecret(d, kFirmware, "UPDATE_BEFORE_PASSWORD", s.beforePassword, why);
  ok = ok && d.SetString(kFirmware, "UPDATE_AFTER_ID", s.afterId);
  ok = ok && writeSecret(d, kFirmware, "UPDATE_AFTER_PASSWORD", s.afterPassword, why);
  ok = ok && d.SetInt(kFirmware, "UPDATE_FACTORYDEFAULT_ENABLE", s.factoryDefaultEnable);
  ok = ok && d.SetInt(kFirmware, "UPDATE_PROJECT_CODE", s.projectCode);
  ok = ok && d.SetString(kFirmware, "UPDATE_FILENAME", s.fileName);
  ok = ok && d.SetString(kFirmware, "UPDATE_FIRMWARE_VERSION", s.firmwareVersion);
  ok = ok && d.SetString(kDefaults, "DEVICE_ID", s.deviceId);
  ok = ok && writeSecret(d, kDefaults, "DEVICE_PASSWORD", s.devicePassword, why);
  ok = ok && d.SetString(kDefaults, "GUEST_ID", s.guestId);
  ok = ok && writeSecret(d, kDefaults, "GUEST_PASSWORD", s.guestPassword, why);
  ok = ok && d.SetString(kDefaults, "DEFAULT_DNS", s.defaultDns);
  ok = ok && d.SetInt(kDefaults, "UPDATE_TIMEOUT_TICKS", s.updateTimeoutTicks);
  ok = ok && d.SetInt(kDefaults, "FACTORY_TIMEOUT_TICKS", s.factoryTimeoutTicks);
  if (!ok) {
    if (why && why->empty()) *why = "a setting holds a line break or a character the file cannot hold";
    return false;
  }
  if (!editor.Commit()) {
    if (why) *why = "the settings file " + path + " cannot be written";
    return false;
  }
  return true;
}

}  // namespace mqt
