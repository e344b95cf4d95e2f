#include "ip_file.h"

#include <cctype>
#include <fstream>

namespace mqt {
namespace {

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) out.push_back(std::move(word));
      word.clear();
      if (out.size() > 6) return out;
    } else {
      word += c;
      if (word.size() > kIpFileWordMax) return {};
    }
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool ParseIpFileLine(const std::string& line, IpFileLine& out) {
  if (line.size() > kIpFileLineMax) return false;
  const std::vector<std::string> w = words(line);
  if (w.size() != 6) return false;
  const std::string type = upper(w[1]);
  if (type != "STATIC" && type != "DHCP") return false;
  IpFileLine l;
  l.mac = w[0];
  l.isStatic = type == "STATIC";
  l.ipText = w[2];
  l.netmaskText = w[3];
  l.gatewayText = w[4];
  l.dnsText = w[5];
  if (!ParseIpv4(l.ipText, l.ip) || !ParseIpv4(l.netmaskText, l.netmask) || !ParseIpv4(l.gatewayText, l.gateway) ||
      !ParseIpv4(l.dnsText, l.dns))
    return false;
  out = std::move(l);
  return true;
}

std::vector<IpFileLine> ReadIpFile(const std::string& path, bool* opened) {
  std::vector<IpFileLine> out;
  std::ifstream in(path, std::ios::binary);
  if (opened) *opened = static_cast<bool>(in);
  std::string line;
  // Lines are read in bounded pieces; a line longer than the limit is dropped whole.
  while (in) {
    line.clear();
    bool tooLong = false;
    char c;
    while (in.get(c) && c != '\n') {
      if (line.size() <= kIpFileLineMax) line += c;
      else tooLong = true;
    }
    if (tooLong || line.size() > kIpFileLineMax) continue;
    IpFileLine l;
    if (ParseIpFileLine(line, l)) out.push_back(std::move(l));
    if (out.size() >= 100000) break;
  }
  return out;
}

}  // namespace mqt
