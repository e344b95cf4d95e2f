#pragma once
// TopqSetNetworkRequest: command 4, new network settings for one device named by its MAC.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "topqm/topq_pppoe_settings.h"

namespace topq {

inline constexpr std::size_t kCredentialPrefixSize = 22;
inline constexpr std::size_t kUserNameField = 8;

struct TopqSetNetworkParams {
  std::array<std::uint8_t, 6> mac{};
  std::uint8_t streamerType = 0;
  int networkType = 0;   // 0 DHCP, 1 static, 2 PPPoE
  std::string userName;  // at most 8 bytes are sent
  // Bytes 0..21 of the scrambled credential block of the administrator password.
  std::array<std::uint8_t, kCredentialPrefixSize> credential{};
  std::array<std::uint8_t, 4> ip{}, netmask{}, gateway{}, dns{};  // network order
  TopqPppoeSettings pppoe;
};

// Nothing for a network type other than 0, 1 or 2.
std::optional<std::vector<std::uint8_t>> buildSetNetworkRequest(const TopqSetNetworkParams& p);

}  // namespace topq
