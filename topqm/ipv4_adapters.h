#pragma once
// The IPv4 adapters that searches go out of: every interface that is up and has an IPv4
// address, except loopback, in the system's order (one entry per interface, its first address).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace topqm {

struct Ipv4Adapter {
  unsigned index = 0;
  std::string name;
  std::array<std::uint8_t, 4> address{};  // network order
};

std::vector<Ipv4Adapter> listIpv4Adapters();

}  // namespace topqm
