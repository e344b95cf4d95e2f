#include "ip_range.h"

namespace mqt {
namespace {

std::uint32_t toInt(const Ipv4& a) {
  return std::uint32_t{a[0]} << 24 | std::uint32_t{a[1]} << 16 | std::uint32_t{a[2]} << 8 | a[3];
}

Ipv4 fromInt(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

}  // namespace

std::vector<Ipv4> RangeAddresses(const Ipv4& start, const Ipv4& end, const Ipv4& netmask) {
  std::vector<Ipv4> out;
  const std::uint32_t mask = toInt(netmask);
  const std::uint32_t first = toInt(start);
  std::uint32_t last = (first & 0xFFFFFF00u) | 254u;  // never past .254 of the start's /24
  const std::uint32_t e = toInt(end);
  if ((e & 0xFFFFFF00u) == (first & 0xFFFFFF00u) && e < last) last = e;
  for (std::uint32_t a = first; a <= last && a >= first; ++a) {
    const std::uint32_t host = a & ~mask;
    if (mask != 0xFFFFFFFFu && (host == 0 || host == (~mask & 0xFFFFFFFFu))) continue;
    out.push_back(fromInt(a));
  }
  return out;
}

}  // namespace mqt
