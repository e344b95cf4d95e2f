#pragma once
// TopqAck: a device's answer to a set command.
#include <cstdint>
#include <span>

namespace topq {

// The result byte (TOPQ_RESULT_OK, TOPQ_RESULT_AUTH, anything else refused), or -1 when the
// datagram is no valid ack (tag not "TOPQ" or length field not the received size).
int readAck(std::span<const std::uint8_t> datagram);

}  // namespace topq
