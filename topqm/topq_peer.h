#pragma once
// The sender of a datagram, as far as the parsers need it: family and address bytes.
#include <array>
#include <cstdint>

struct sockaddr;

namespace topq {

struct TopqPeer {
  bool ipv6 = false;
  std::array<std::uint8_t, 4> v4{};  // network order
  std::array<std::uint8_t, 16> v6{};
  std::uint32_t scope = 0;  // the IPv6 sender's scope id (its interface for a link-local one)

  static TopqPeer fromV4(std::array<std::uint8_t, 4> a) {
    TopqPeer p;
    p.v4 = a;
    return p;
  }
  static TopqPeer fromV6(const std::array<std::uint8_t, 16>& a, std::uint32_t scope = 0) {
    TopqPeer p;
    p.ipv6 = true;
    p.v6 = a;
    p.scope = scope;
    return p;
  }
  // From an AF_INET or AF_INET6 socket address; an IPv4-mapped IPv6 address counts as IPv4.
  static bool fromSockaddr(const sockaddr* sa, TopqPeer& out);
};

}  // namespace topq
