#pragma once
// TopqDeviceRecord: a search answer as the management tool reads it, every field kept.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "topqm/topq_pppoe_settings.h"

namespace topq {

struct TopqDeviceRecord {
  static constexpr std::size_t kTextMax = 63;

  std::array<std::uint8_t, 6> mac{};
  std::array<std::uint8_t, 4> sender{};  // network order
  std::uint8_t streamerType = 0;
  std::uint8_t networkType = 0;  // as sent, bit 7 kept
  std::string modelName, serverName, thirdText;
  std::uint32_t flag4Byte = 0;
  std::array<std::uint8_t, 4> ip{}, netmask{}, gateway{}, dns{};
  TopqPppoeSettings pppoe;
  std::uint32_t audio = 0;
  std::uint16_t webPort = 0;                   // 0 = not given
  std::array<std::uint16_t, 3> streamPorts{};  // 0 = not given
};

// Results of parseDeviceReply.
inline constexpr int kDeviceParsed = 1;
inline constexpr int kNotDeviceAnswer = 0;
inline constexpr int kBadTag = -1;
inline constexpr int kBadLength = -3;

// Reads an answer by the layout its flags byte announces (bits 0, 1 and 4). Tag, kind and
// length are tested in that order. A field that runs past the received bytes ends the parse;
// what follows stays zero or empty.
int parseDeviceReply(std::span<const std::uint8_t> datagram, std::array<std::uint8_t, 4> sender, TopqDeviceRecord& out);

}  // namespace topq
