#pragma once
// The network adapter whose address binds the password. A setting may name the interface;
// otherwise the last physical Ethernet interface (one backed by a device, by interface index)
// is taken, so that virtual interfaces of containers, bridges or VPNs, which come and go with
// new addresses, never bind it.
#include <optional>
#include <string>

namespace zptsecure {

// 12 upper-case hex digits of the adapter's address, or nothing when no adapter qualifies.
// sysNet is the interface folder of sysfs ("/sys/class/net"); named may be empty.
std::optional<std::string> adapterAddress(const std::string &sysNet, const std::string &named);

}  // namespace zptsecure
