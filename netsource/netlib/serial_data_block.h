#pragma once
// "SERI" payload: port code, length, channel, then the data bytes.
#include <cstddef>
#include <cstdint>

#include "netsource/netlib/fourcc.h"

namespace netlib {

inline constexpr std::size_t kSerialHeaderSize = 12;

struct SerialDataView {
  FourCC port = 0;  // "P232" or "P485"; anything else is to be ignored
  std::uint32_t channel = 0;
  const std::uint8_t* data = nullptr;
  std::uint32_t length = 0;
};

// payload: the control payload (message offset 20). False when the block is shorter than 12
// bytes or its length field runs past the payload.
bool readSerialData(const std::uint8_t* payload, std::size_t payloadLength, SerialDataView& out);

// Serial type of a port code: 232, 485, or 0 for a code to ignore.
int serialTypeOf(FourCC port);

// Writes the block; returns its length, 0 when out is too small.
std::size_t writeSerialData(FourCC port, std::uint32_t channel, const std::uint8_t* data, std::uint32_t length,
                            std::uint8_t* out, std::size_t capacity);

}  // namespace netlib
