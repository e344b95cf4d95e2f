#pragma once
#include <string>

namespace mqt {

// Looks up key (with its '=') in the boot loader's environment on the first flash partition at
// 0x40000: a key counts only where an entry starts (after the environment's CRC word or a NUL).
// The value (at most maxLength, and at most 255 characters) into value. 0, or -1.
int find_boot_param(const char* key, int maxLength, std::string* value);

// A locally administered unicast MAC for a device whose environment has none, derived from its
// serial number (or, without one, random): "02:xx:xx:xx:xx:xx".
std::string derivedMac(const std::string& serial);

}  // namespace mqt
