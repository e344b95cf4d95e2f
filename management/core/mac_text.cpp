#include "mac_text.h"

#include <cctype>
#include <cstdio>

namespace mqt {

std::string MacListText(const Mac& m) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02X:%02X:%02X - %02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
  return buf;
}

std::string MacFileText(const Mac& m) {
  char buf[18];
  std::snprintf(buf, sizeof buf, "%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
  return buf;
}

bool ParseMac(const std::string& text, Mac& out) {
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isxdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (c != ':' && c != '-' && c != ' ') {
      return false;
    }
  }
  if (digits.size() != 12) return false;
  for (std::size_t i = 0; i < 6; ++i)
    out[i] = static_cast<std::uint8_t>(std::stoul(digits.substr(i * 2, 2), nullptr, 16));
  return true;
}

}  // namespace mqt
