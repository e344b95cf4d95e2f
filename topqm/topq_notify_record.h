#pragma once
// TopqNotifyRecord: the 272-byte form of one search answer that the discovery module hands
// to its notify window with WM_TOPQ_NOTIFY (lParam points at the encoded bytes).
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace topq {

inline constexpr std::size_t kNotifyRecordSize = 272;
inline constexpr unsigned WM_TOPQ_NOTIFY = 0x8A77;

struct TopqNotifyRecord {
  static constexpr std::size_t kServerNameMax = 127;
  static constexpr std::size_t kModelNameMax = 31;

  std::array<std::uint8_t, 4> ipv4{};  // network order; zero for an IPv6 sender
  std::uint8_t streamerType = 0;
  std::array<std::uint8_t, 6> mac{};
  std::uint8_t networkType = 0;  // bit 7 cleared
  std::uint32_t audio = 0;
  std::string serverName;
  std::string modelName;
  std::array<std::uint8_t, 16> ipv6{};  // zero for an IPv4 sender
  // The IPv6 sender's scope id (offset 192, little-endian; in the record's zero tail, so
  // readers of the other fields see the layout they know): a link-local address is usable
  // only together with the interface it was heard on.
  std::uint32_t ipv6Scope = 0;

  using Bytes = std::array<std::uint8_t, kNotifyRecordSize>;
  Bytes encode() const;
  // Reads a record that encode() wrote; names stop at their first NUL.
  static TopqNotifyRecord decode(std::span<const std::uint8_t, kNotifyRecordSize> bytes);

  bool operator==(const TopqNotifyRecord&) const = default;
};

}  // namespace topq
