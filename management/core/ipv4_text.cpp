#include "ipv4_text.h"

#include <cstdio>

namespace mqt {

bool ParseIpv4(std::string_view text, Ipv4& out) {
  Ipv4 parsed{};
  std::size_t group = 0, digits = 0;
  unsigned value = 0;
  for (char c : text) {
    if (c == '.') {
      if (digits == 0 || group == 3) return false;
      parsed[group++] = static_cast<std::uint8_t>(value);
      digits = 0;
      value = 0;
    } else if (c >= '0' && c <= '9') {
      if (++digits > 3) return false;
      value = value * 10 + static_cast<unsigned>(c - '0');
      if (value > 255) return false;
    } else {
      return false;
    }
  }
  if (group != 3 || digits == 0) return false;
  parsed[3] = static_cast<std::uint8_t>(value);
  out = parsed;
  return true;
}

bool IsIpv4Text(std::string_view text) {
  Ipv4 ignored{};
  return ParseIpv4(text, ignored);
}

std::string FormatIpv4(const Ipv4& a) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
  return buf;
}

}  // namespace mqt
