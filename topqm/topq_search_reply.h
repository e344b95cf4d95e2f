#pragma once
// TopqSearchReply as the discovery module reads it: one answer into a TopqNotifyRecord.
#include <cstdint>
#include <optional>
#include <span>

#include "topqm/topq_notify_record.h"
#include "topqm/topq_peer.h"

namespace topq {

// Nothing when the datagram is not a search answer (tag, kind, length field, or shorter than
// the fixed fields). A text or block that runs past the received bytes ends the parse there:
// the record keeps what was read and the rest stays zero.
std::optional<TopqNotifyRecord> parseSearchReply(std::span<const std::uint8_t> datagram, const TopqPeer& from);

// Bytes 0..16: header, type, MAC, network type, flags.
inline constexpr std::size_t kReplyFixedSize = 17;

}  // namespace topq
