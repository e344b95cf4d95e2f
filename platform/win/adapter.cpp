#include "win/adapter.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace win {
namespace {

std::string dotted(const sockaddr* sa) {
  if (sa == nullptr || sa->sa_family != AF_INET) return {};
  char buf[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, buf, sizeof buf);
  return buf;
}

bool hasDevice(const std::string& name) {
  struct stat st {};
  return stat(("/sys/class/net/" + name + "/device").c_str(), &st) == 0;
}

}  // namespace

std::vector<std::string> dnsServersFrom(const std::string& resolvConf) {
  std::vector<std::string> out;
  std::ifstream in(resolvConf);
  std::string line;
  while (out.size() < 16 && std::getline(in, line)) {
    std::istringstream words(line);
    std::string key, value;
    if (!(words >> key >> value) || key != "nameserver") continue;
    in_addr a{};
    if (inet_pton(AF_INET, value.c_str(), &a) == 1) out.push_back(value);
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> gatewaysFrom(const std::string& routeTable) {
  std::vector<std::pair<std::string, std::string>> defaults, others;
  std::ifstream in(routeTable);
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string iface, destination, gateway, flags;
    if (!(words >> iface >> destination >> gateway >> flags)) continue;
    const unsigned long g = std::strtoul(gateway.c_str(), nullptr, 16);
    const unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
    if (g == 0 || (f & 0x2 /* RTF_GATEWAY */) == 0) continue;
    in_addr a{};
    a.s_addr = static_cast<in_addr_t>(g);  // the table prints the address as it lies in memory
    char buf[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, buf, sizeof buf);
    (std::strtoul(destination.c_str(), nullptr, 16) == 0 ? defaults : others).emplace_back(iface, buf);
  }
  defaults.insert(defaults.end(), others.begin(), others.end());
  return defaults;
}

std::string AdapterInfo::macText() const {
  if (!hasMac) return {};
  char buf[13];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
  return buf;
}

std::vector<AdapterInfo> listAdapters() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  std::map<std::string, AdapterInfo> byName;
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    if (a->ifa_name == nullptr) continue;
    AdapterInfo& info = byName[a->ifa_name];
    info.name = a->ifa_name;
    info.up = (a->ifa_flags & IFF_UP) != 0 && (a->ifa_flags & IFF_RUNNING) != 0;
    info.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
    if (a->ifa_addr == nullptr) continue;
    if (a->ifa_addr->sa_family == AF_PACKET) {
      const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
      bool allZero = std::all_of(ll->sll_addr, ll->sll_addr + 6, [](unsigned char c) { return c == 0; });
      if (ll->sll_halen == 6 && !allZero) {
        std::copy(ll->sll_addr, ll->sll_addr + 6, info.mac.begin());
        info.hasMac = true;
      }
    } else if (a->ifa_addr->sa_family == AF_INET) {
      info.ipv4.push_back(Ipv4Address{dotted(a->ifa_addr), dotted(a->ifa_netmask)});
    }
  }
  freeifaddrs(list);
  std::vector<AdapterInfo> out;
  const auto routes = gatewaysFrom("/proc/thread-self/net/route");
  const auto dns = dnsServersFrom("/etc/resolv.conf");
  for (auto& [name, info] : byName) {
    info.index = if_nametoindex(name.c_str());
    info.isVirtual = !hasDevice(name);
    for (const auto& [iface, gateway] : routes)
      if (iface == name && std::find(info.gateways.begin(), info.gateways.end(), gateway) == info.gateways.end())
        info.gateways.push_back(gateway);
    if (!info.loopback) info.dnsServers = dns;
    out.push_back(std::move(info));
  }
  std::sort(out.begin(), out.end(), [](const AdapterInfo& a, const AdapterInfo& b) { return a.index < b.index; });
  return out;
}

std::string firstLocalIpv4() {
  for (const AdapterInfo& a : listAdapters()) {
    if (a.up && !a.loopback && !a.ipv4.empty() && !a.ipv4.front().address.empty()) return a.ipv4.front().address;
  }
  return "127.0.0.1";
}

}  // namespace win
