#include "topqm/topq_peer.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace topq {

bool TopqPeer::fromSockaddr(const sockaddr* sa, TopqPeer& out) {
  out = TopqPeer{};
  if (sa == nullptr) return false;
  if (sa->sa_family == AF_INET) {
    sockaddr_in in{};
    std::memcpy(&in, sa, sizeof in);
    std::memcpy(out.v4.data(), &in.sin_addr, 4);
    return true;
  }
  if (sa->sa_family == AF_INET6) {
    sockaddr_in6 in6{};
    std::memcpy(&in6, sa, sizeof in6);
    if (IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr)) {
      std::memcpy(out.v4.data(), in6.sin6_addr.s6_addr + 12, 4);
      return true;
    }
    out.ipv6 = true;
    std::memcpy(out.v6.data(), in6.sin6_addr.s6_addr, 16);
    out.scope = in6.sin6_scope_id;
    return true;
  }
  return false;
}

}  // namespace topq
