#pragma once
// TopqSearchRequest: the 9-byte search (broadcast, multicast) and remote-scan request.
#include <array>
#include <cstdint>

namespace topq {

inline constexpr std::size_t kSearchRequestSize = 9;

// command is TOPQ_CMD_SEARCH or TOPQ_CMD_REMOTE_SEARCH; every sender passes 0xFF as parameter.
std::array<std::uint8_t, kSearchRequestSize> buildSearchRequest(std::uint8_t command, std::uint8_t parameter);

}  // namespace topq
