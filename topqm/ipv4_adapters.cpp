#include "topqm/ipv4_adapters.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>

namespace topqm {

std::vector<Ipv4Adapter> listIpv4Adapters() {
  std::vector<Ipv4Adapter> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET || a->ifa_name == nullptr) continue;
    if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK)) continue;
    Ipv4Adapter adapter;
    adapter.index = if_nametoindex(a->ifa_name);
    adapter.name = a->ifa_name;
    std::memcpy(adapter.address.data(), &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, 4);
    const bool known =
        std::any_of(out.begin(), out.end(), [&](const Ipv4Adapter& o) { return o.index == adapter.index; });
    if (adapter.index != 0 && !known) out.push_back(adapter);
  }
  freeifaddrs(list);
  return out;
}

}  // namespace topqm
