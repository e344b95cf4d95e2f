// IP-assignment lines on any text: a line that counts has bounded words and valid addresses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "management/core/ip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  mqt::IpFileLine l;
  if (mqt::ParseIpFileLine(line, l)) {
    if (l.mac.size() > mqt::kIpFileWordMax || !mqt::IsIpv4Text(l.ipText) || !mqt::IsIpv4Text(l.dnsText)) std::abort();
    if (mqt::FormatIpv4(l.ip).size() > 15) std::abort();
  }
  return 0;
}
