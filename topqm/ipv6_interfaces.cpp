#include "topqm/ipv6_interfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace topqm {
namespace {

// Hardware type of an interface from sysfs; -1 when unknown.
int linkType(const char* name) {
  std::ifstream in(std::string("/sys/class/net/") + name + "/type");
  int type = -1;
  in >> type;
  return in ? type : -1;
}

bool isTunnel(int type) {
  switch (type) {
    case ARPHRD_TUNNEL:
    case ARPHRD_TUNNEL6:
    case ARPHRD_SIT:
    case ARPHRD_IPGRE:
    case 823:  // ip6gre
    case ARPHRD_NONE:
    case ARPHRD_VOID: return true;
    default: return false;
  }
}

}  // namespace

std::vector<unsigned> listIpv6Interfaces() {
  std::vector<unsigned> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* a = list; a != nullptr && out.size() < kMaxIpv6Interfaces; a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET6 || a->ifa_name == nullptr) continue;
    const unsigned flags = a->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_MULTICAST) || (flags & (IFF_LOOPBACK | IFF_POINTOPOINT))) continue;
    if (isTunnel(linkType(a->ifa_name))) continue;
    const unsigned index = if_nametoindex(a->ifa_name);
    if (index != 0 && std::find(out.begin(), out.end(), index) == out.end()) out.push_back(index);
  }
  freeifaddrs(list);
  return out;
}

}  // namespace topqm
