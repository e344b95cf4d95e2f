#include "scan_line.h"

#include <arpa/inet.h>
#include <net/if.h>

#include <cstdio>

namespace topqscan {
namespace {

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\x%02X", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string address(const topq::TopqNotifyRecord& r) {
  char text[INET6_ADDRSTRLEN] = "";
  if (r.ipv4 != std::array<std::uint8_t, 4>{}) inet_ntop(AF_INET, r.ipv4.data(), text, sizeof text);
  else inet_ntop(AF_INET6, r.ipv6.data(), text, sizeof text);
  // A link-local sender is reachable only through the interface it answered on: "fe80::1%eth0",
  // the form getaddrinfo and the stream client take.
  const bool linkLocal = r.ipv6[0] == 0xFE && (r.ipv6[1] & 0xC0) == 0x80;
  if (r.ipv4 == std::array<std::uint8_t, 4>{} && linkLocal && r.ipv6Scope != 0) {
    char name[IF_NAMESIZE] = "";
    if (if_indextoname(r.ipv6Scope, name) != nullptr) return std::string(text) + "%" + name;
    return std::string(text) + "%" + std::to_string(r.ipv6Scope);
  }
  return text;
}

}  // namespace

std::string scanLine(const topq::TopqNotifyRecord& r) {
  char mac[18];
  std::snprintf(mac, sizeof mac, "%02X:%02X:%02X:%02X:%02X:%02X", r.mac[0], r.mac[1], r.mac[2], r.mac[3], r.mac[4],
                r.mac[5]);
  return std::string("mac=") + mac + " ip=" + address(r) + " name=" + quoted(r.serverName) +
         " web=- stream=- audio=" + std::to_string(r.audio);
}

}  // namespace topqscan
