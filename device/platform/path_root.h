#pragma once
// Every absolute device path ("/etc/...", "/var/...", "/dev/...", "/proc/...") resolves under
// the directory named by MQT_ROOT when that is set, so a test runs against a scratch tree.
#include <string>

namespace devplat {

// The directory absolute device paths resolve under, or "" on the device itself.
std::string deviceRoot();

// The host path of a device path. Relative paths are returned unchanged.
std::string devicePath(const char* path);
inline std::string devicePath(const std::string& path) { return devicePath(path.c_str()); }

}  // namespace devplat
