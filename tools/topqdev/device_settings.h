#pragma once
// A device's network settings in <root>/etc/network/network.conf, and command 4 applied to them.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace topqdev {

using Address = std::array<std::uint8_t, 4>;

struct NetworkSettings {
  bool dhcp = false;
  Address ip{}, netmask{}, gateway{}, dns{};
};

// Reads BOOTPROTO, IP, NETMASK, GATEWAY and NAMESERVER; nothing when the file cannot be read.
std::optional<NetworkSettings> readNetworkConf(const std::string& root);
// Rewrites those keys in place (other lines stay), through a temporary file and a rename.
bool writeNetworkConf(const std::string& root, const NetworkSettings& s);

// Command 4 as it arrived.
struct SetCommand {
  std::array<std::uint8_t, 6> mac{};
  int networkType = 0;
  std::string user, password;
  NetworkSettings settings;
};
std::optional<SetCommand> parseSetCommand(std::span<const std::uint8_t> d);

// Moves the interface that holds `from` to `to`/netmask, with a default route to the gateway.
bool moveAddress(const Address& from, const NetworkSettings& to, std::string& why);

std::string dotted(const Address& a);

}  // namespace topqdev
