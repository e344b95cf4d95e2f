// Dotted IPv4 texts of the management tool: the test for a typed or filed address, and the
// conversions between the text and the four bytes in dotted order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mqt {

using Ipv4 = std::array<std::uint8_t, 4>;  // dotted order, as it stands in a socket address

// True for four groups of 1 to 3 digits, each at most 255, separated by exactly three dots.
// (The original let empty groups and values above 255 pass; "300.1.1.1" then became
// 255.255.255.255 on the wire.)
bool IsIpv4Text(std::string_view text);

// The address of a text that passes IsIpv4Text; false (out unchanged) otherwise.
bool ParseIpv4(std::string_view text, Ipv4& out);

// "%d.%d.%d.%d"
std::string FormatIpv4(const Ipv4& a);

}  // namespace mqt
