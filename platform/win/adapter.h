// Network adapters of the PC (GetAdaptersInfo): name, physical address,
// IPv4 addresses and flags, in interface-index order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace win {

struct Ipv4Address {
  std::string address;  // dotted, "192.168.1.20"
  std::string netmask;  // dotted
};

struct AdapterInfo {
  std::string name;  // interface name, "eth0"
  unsigned index = 0;
  std::array<std::uint8_t, 6> mac{};
  bool hasMac = false;  // false for loopback and interfaces without a 6-byte address
  std::vector<Ipv4Address> ipv4;
  bool up = false;        // administratively up and running
  bool loopback = false;
  bool isVirtual = false;  // no device behind it (/sys/class/net/<name>/device missing)

  // "%02X%02X%02X%02X%02X%02X" of the MAC; empty without one.
  std::string macText() const;
};

std::vector<AdapterInfo> listAdapters();

// The first IPv4 address of the first adapter that is up and not loopback;
// "127.0.0.1" when there is none.
std::string firstLocalIpv4();

}  // namespace win
