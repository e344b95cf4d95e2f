// Network adapters of the PC (GetAdaptersInfo): name, physical address,
// IPv4 addresses and flags, in interface-index order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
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
  bool up = false;  // administratively up and running
  bool loopback = false;
  bool isVirtual = false;               // no device behind it (/sys/class/net/<name>/device missing)
  std::vector<std::string> gateways;    // dotted, of the routes through this adapter
  std::vector<std::string> dnsServers;  // dotted IPv4 name servers of the resolver

  // "%02X%02X%02X%02X%02X%02X" of the MAC; empty without one.
  std::string macText() const;
};

std::vector<AdapterInfo> listAdapters();

// IPv4 "nameserver" lines of a resolver file (/etc/resolv.conf), in order. Linux keeps one
// resolver list for the whole machine, so every adapter shows it.
std::vector<std::string> dnsServersFrom(const std::string& resolvConf);

// Gateways of the IPv4 routes through each interface (default routes first), from a
// route table in the form of /proc/net/route.
std::vector<std::pair<std::string, std::string>> gatewaysFrom(const std::string& routeTable);

// The first IPv4 address of the first adapter that is up and not loopback;
// "127.0.0.1" when there is none.
std::string firstLocalIpv4();

}  // namespace win
