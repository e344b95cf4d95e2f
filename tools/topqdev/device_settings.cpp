#include "device_settings.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "credential/credential_block.h"

extern char** environ;

namespace topqdev {
namespace {

std::string confPath(const std::string& root) { return root + "/etc/network/network.conf"; }

bool parseDotted(const std::string& text, Address& out) { return inet_pton(AF_INET, text.c_str(), out.data()) == 1; }

int run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ipTool() {
  for (const char* p : {"/usr/bin/ip", "/usr/sbin/ip", "/sbin/ip", "/bin/ip"})
    if (access(p, X_OK) == 0) return p;
  return "ip";
}

}  // namespace

std::string dotted(const Address& a) {
  char buf[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, a.data(), buf, sizeof buf);
  return buf;
}

std::optional<NetworkSettings> readNetworkConf(const std::string& root) {
  std::ifstream in(confPath(root));
  if (!in) return std::nullopt;
  NetworkSettings s;
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    std::string value = line.substr(eq + 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    if (key == "BOOTPROTO") s.dhcp = value == "dhcp";
    else if (key == "IP") parseDotted(value, s.ip);
    else if (key == "NETMASK") parseDotted(value, s.netmask);
    else if (key == "GATEWAY") parseDotted(value, s.gateway);
    else if (key == "NAMESERVER") parseDotted(value, s.dns);
  }
  return s;
}

bool writeNetworkConf(const std::string& root, const NetworkSettings& s) {
  const std::pair<std::string, std::string> values[] = {{"BOOTPROTO", s.dhcp ? "dhcp" : "static"},
                                                        {"IP", dotted(s.ip)},
                                                        {"NETMASK", dotted(s.netmask)},
                                                        {"GATEWAY", dotted(s.gateway)},
                                                        {"NAMESERVER", dotted(s.dns)}};
  std::ifstream in(confPath(root));
  std::ostringstream out;
  bool written[5] = {};
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = line.substr(0, line.find('='));
    bool replaced = false;
    for (int i = 0; i < 5; ++i) {
      if (key == values[i].first && line.find('=') != std::string::npos) {
        if (!written[i]) out << values[i].first << '=' << values[i].second << '\n';
        written[i] = replaced = true;
      }
    }
    if (!replaced) out << line << '\n';
  }
  for (int i = 0; i < 5; ++i)
    if (!written[i]) out << values[i].first << '=' << values[i].second << '\n';
  const std::string temp = confPath(root) + ".topqdev";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << out.str();
    if (!f.flush()) return false;
  }
  return std::rename(temp.c_str(), confPath(root).c_str()) == 0;
}

std::optional<SetCommand> parseSetCommand(std::span<const std::uint8_t> d) {
  if (d.size() < 46 || std::memcmp(d.data(), "ADCT", 4) != 0 || d[7] != 4) return std::nullopt;
  if ((d[5] | d[6] << 8) != static_cast<int>(d.size())) return std::nullopt;
  SetCommand c;
  std::memcpy(c.mac.data(), d.data() + 9, 6);
  c.networkType = d[15];
  for (std::size_t i = 16; i < 24 && d[i] != 0; ++i) c.user += static_cast<char>(d[i]);
  // Only bytes 0..21 of the scrambled block travel: the rest are masked zero caller bytes and
  // the head, whose byte 0 is the mask itself.
  credential::Block block{};
  std::memcpy(block.data(), d.data() + 24, 22);
  const std::uint8_t mask = block[16];
  for (std::size_t i = 22; i < 31; ++i) block[i] = mask;
  block[31] = mask;
  credential::unscramble(block);
  char password[credential::kMaxPasswordLength + 1];
  credential::passwordOf(block, password);
  c.password = password;
  c.settings.dhcp = c.networkType == 0;
  if (c.networkType == 1) {
    if (d.size() < 62) return std::nullopt;
    std::memcpy(c.settings.ip.data(), d.data() + 46, 4);
    std::memcpy(c.settings.netmask.data(), d.data() + 50, 4);
    std::memcpy(c.settings.gateway.data(), d.data() + 54, 4);
    std::memcpy(c.settings.dns.data(), d.data() + 58, 4);
  }
  return c;
}

bool moveAddress(const Address& from, const NetworkSettings& to, std::string& why) {
  std::string iface;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) == 0) {
    for (ifaddrs* a = list; a; a = a->ifa_next) {
      if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET &&
          std::memcmp(&reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, from.data(), 4) == 0)
        iface = a->ifa_name;
    }
    freeifaddrs(list);
  }
  if (iface.empty()) {
    why = "no interface holds " + dotted(from);
    return false;
  }
  std::uint32_t mask = 0;
  std::memcpy(&mask, to.netmask.data(), 4);
  const int prefix = std::popcount(mask);
  const std::string ip = ipTool();
  if (run({ip, "addr", "flush", "dev", iface}) != 0 ||
      run({ip, "addr", "add", dotted(to.ip) + "/" + std::to_string(prefix), "dev", iface}) != 0) {
    why = "ip addr failed on " + iface;
    return false;
  }
  if (to.gateway != Address{})
    run({ip, "route", "replace", "default", "via", dotted(to.gateway), "dev", iface, "onlink"});
  return true;
}

}  // namespace topqdev
