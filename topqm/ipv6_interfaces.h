#pragma once
// The IPv6 interfaces that searches go out on: every interface with an IPv6 address that is
// up and can multicast, except loopback and tunnels, in the system's order.
#include <vector>

namespace topqm {

inline constexpr std::size_t kMaxIpv6Interfaces = 64;

std::vector<unsigned> listIpv6Interfaces();

}  // namespace topqm
