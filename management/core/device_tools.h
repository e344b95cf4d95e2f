// The device programs the tool carries as "FIRMWARE" resources, written to files for upload.
//   138 FTP server, KIRVAN   139 xupgrade, KIRVAN   143 xfactorydefault, KIRVAN (newer build)
//   140 FTP server, TUVA     141 xupgrade, TUVA     142 xfactorydefault, TUVA
// An empty server resource means the devices' own FTP server is kept.
#pragma once

#include <string>

namespace mqt {

struct DeviceToolFiles {
  std::string folder;  // private to this process, removed again by DeleteDeviceTools
  std::string server, upgrade, factory;
};

// Writes the programs of the device type (0 TUVA, 1 KIRVAN): all three for an update, only
// xfactorydefault for a factory default. False, with the reason, for an unknown type or a
// resource that is missing or cannot be written.
bool WriteDeviceTools(int projectCode, bool forUpdate, DeviceToolFiles& out, std::string* why);
void DeleteDeviceTools(DeviceToolFiles& files);

}  // namespace mqt
