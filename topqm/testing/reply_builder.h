#pragma once
// Builds TOPQ search answers as devices send them, for tests and the responder tool.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "topqm/topq_pppoe_settings.h"

namespace topq::testing {

struct ReplyBuilder {
  std::uint8_t version = 2;
  std::uint8_t kind = 5;
  std::uint8_t streamerType = 0x21;
  std::array<std::uint8_t, 6> mac{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  std::uint8_t networkType = 1;
  std::uint8_t flags = 0;
  std::string model = "QMX-100";
  std::string server = "Lobby";
  std::string third;
  std::array<std::uint8_t, 4> ip{192, 168, 1, 20}, netmask{255, 255, 255, 0}, gateway{192, 168, 1, 1},
      dns{192, 168, 1, 1};
  TopqPppoeSettings pppoe;
  std::uint8_t extraByte = 0;
  struct Item {
    std::uint8_t type;
    std::vector<std::uint8_t> value;
  };
  std::vector<Item> items;
  std::optional<std::uint16_t> lengthField;  // default: the real size

  void addAudio(std::uint8_t on) { items.push_back({2, {on}}); }
  void addPort(std::uint8_t type, std::uint16_t port) {
    items.push_back({type, {static_cast<std::uint8_t>(port), static_cast<std::uint8_t>(port >> 8)}});
  }

  // The answer as sent from an IPv4 (76-byte block absent) or an IPv6 device.
  std::vector<std::uint8_t> build(bool fromIpv6 = false) const;
  // Offset at which the items begin in build(fromIpv6).
  std::size_t itemsOffset(bool fromIpv6 = false) const;
};

}  // namespace topq::testing
