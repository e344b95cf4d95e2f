#include "adapter_address.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace zptsecure {
namespace {

namespace fs = std::filesystem;

constexpr int kArpEther = 1;

std::string firstLine(const fs::path &file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// "aa:bb:cc:dd:ee:ff" as "AABBCCDDEEFF"; nothing for another form or the zero address.
std::optional<std::string> formatAddress(const std::string &text) {
  unsigned b[6];
  char tail = 0;
  if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &tail) != 6)
    return std::nullopt;
  if ((b[0] | b[1] | b[2] | b[3] | b[4] | b[5]) == 0) return std::nullopt;
  char out[13];
  std::snprintf(out, sizeof out, "%02X%02X%02X%02X%02X%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
  return std::string(out);
}

bool isPhysicalEthernet(const fs::path &dir) {
  std::error_code ec;
  if (!fs::exists(dir / "device", ec)) return false;
  return std::atoi(firstLine(dir / "type").c_str()) == kArpEther;
}

}  // namespace

std::optional<std::string> adapterAddress(const std::string &sysNet, const std::string &named) {
  if (!named.empty()) {
    if (named.find('/') != std::string::npos || named == "." || named == "..") return std::nullopt;
    return formatAddress(firstLine(fs::path(sysNet) / named / "address"));
  }
  std::optional<std::string> chosen;
  long chosenIndex = -1;
  std::error_code ec;
  for (const auto &entry : fs::directory_iterator(sysNet, ec)) {
    if (!isPhysicalEthernet(entry.path())) continue;
    const long index = std::atol(firstLine(entry.path() / "ifindex").c_str());
    auto address = formatAddress(firstLine(entry.path() / "address"));
    if (address && index > chosenIndex) {
      chosen = std::move(address);
      chosenIndex = index;
    }
  }
  return chosen;
}

}  // namespace zptsecure
