#pragma once
// "CTRL" messages: the stream header, a command fourcc at offset 16 and the payload from 20.
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/stream_msg_header.h"

namespace netlib {

// Writes a whole control message into out (capacity bytes). Returns its length, or 0 when
// it does not fit.
std::size_t buildControlMessage(FourCC command, const std::uint8_t* payload, std::size_t payloadLength,
                                std::uint8_t* out, std::size_t capacity);

struct ControlView {
  FourCC command = 0;
  const std::uint8_t* payload = nullptr;  // from offset 20
  std::size_t payloadLength = 0;          // message length - 20
};

// A whole received control message; false when it is shorter than 20 bytes.
bool parseControlMessage(const std::uint8_t* message, std::size_t length, ControlView& out);

}  // namespace netlib
