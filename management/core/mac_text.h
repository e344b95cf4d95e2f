// The two ways the management tool writes a MAC address.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace mqt {

using Mac = std::array<std::uint8_t, 6>;

// "%02X:%02X:%02X - %02X:%02X:%02X": the device list's column.
std::string MacListText(const Mac& mac);
// "%02X:%02X:%02X:%02X:%02X:%02X": the IP-assignment file's form, and the tool's own output.
std::string MacFileText(const Mac& mac);
// Reads either form (hexadecimal digits in any case); false when it is neither.
bool ParseMac(const std::string& text, Mac& out);

}  // namespace mqt
