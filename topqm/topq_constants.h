#pragma once
// Wire constants of the TOPQ discovery protocol.
#include <cstddef>
#include <cstdint>

namespace topq {

inline constexpr std::uint16_t kClientPortV4 = 32153;
inline constexpr std::uint16_t kClientPortV6 = 32156;
inline constexpr std::uint16_t kSearchPortV4 = 32154;
inline constexpr std::uint16_t kSearchPortV6 = 32155;
inline constexpr int kMulticastHops = 10;

inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kMaxDatagram = 1024;
inline constexpr std::uint8_t kRequestVersion = 2;

inline constexpr std::uint8_t TOPQ_CMD_SEARCH = 3;
inline constexpr std::uint8_t TOPQ_CMD_SET_NETWORK = 4;
inline constexpr std::uint8_t TOPQ_CMD_REMOTE_SEARCH = 0x83;

inline constexpr std::uint8_t TOPQ_REPLY_SEARCH = 5;

inline constexpr std::uint8_t TOPQ_NET_DHCP = 0;
inline constexpr std::uint8_t TOPQ_NET_STATIC = 1;
inline constexpr std::uint8_t TOPQ_NET_PPPOE = 2;

inline constexpr std::uint8_t TOPQ_FLAG_THIRD_TEXT = 0x01;  // also announces the PPPoE group
inline constexpr std::uint8_t TOPQ_FLAG_DNS = 0x02;
inline constexpr std::uint8_t TOPQ_FLAG_EXTRA_BYTE = 0x10;

inline constexpr std::uint8_t TOPQ_ITEM_AUDIO = 2;
inline constexpr std::uint8_t TOPQ_ITEM_WEB_PORT = 8;
inline constexpr std::uint8_t TOPQ_ITEM_STREAM_PORT1 = 9;
inline constexpr std::uint8_t TOPQ_ITEM_STREAM_PORT2 = 10;
inline constexpr std::uint8_t TOPQ_ITEM_STREAM_PORT3 = 11;

inline constexpr std::uint8_t TOPQ_RESULT_OK = 0;
inline constexpr std::uint8_t TOPQ_RESULT_AUTH = 2;

// Size of the block IPv6 answers carry in place of the IPv4 addresses.
inline constexpr std::size_t kIpv6Block = 76;
// Fixed values after the three PPPoE texts: u32, u8, u32.
inline constexpr std::size_t kPppoeValuesSize = 9;

}  // namespace topq
