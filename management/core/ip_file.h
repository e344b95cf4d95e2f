// The IP-assignment file ("File DB"): one device a line, six words separated by blanks or
// tabs: MAC, type, IP address, netmask, gateway, DNS server.
#pragma once

#include <string>
#include <vector>

#include "ipv4_text.h"

namespace mqt {

struct IpFileLine {
  std::string mac;                                        // as written
  bool isStatic = false;                                  // "STATIC" (in any case); otherwise "DHCP"
  std::string ipText, netmaskText, gatewayText, dnsText;  // as written
  Ipv4 ip{}, netmask{}, gateway{}, dns{};
};

constexpr std::size_t kIpFileLineMax = 2047;
constexpr std::size_t kIpFileWordMax = 63;

// The line when it counts: exactly six words of at most 63 characters, a type of STATIC or
// DHCP in any case and four addresses that pass IsIpv4Text.
bool ParseIpFileLine(const std::string& line, IpFileLine& out);

// Every line that counts; lines longer than 2047 characters are skipped whole. opened is
// false when the file cannot be read.
std::vector<IpFileLine> ReadIpFile(const std::string& path, bool* opened = nullptr);

}  // namespace mqt
