#include "netsource/netlib/serial_data_block.h"

#include <cstring>

#include "bytes/little_endian.h"

namespace netlib {

bool readSerialData(const std::uint8_t* payload, std::size_t payloadLength, SerialDataView& out) {
  if (payload == nullptr || payloadLength < kSerialHeaderSize) return false;
  const std::uint32_t length = bytes::load32(payload + 4);
  if (length > payloadLength - kSerialHeaderSize) return false;
  out.port = readFourCC(payload);
  out.length = length;
  out.channel = bytes::load32(payload + 8);
  out.data = payload + kSerialHeaderSize;
  return true;
}

int serialTypeOf(FourCC port) {
  if (port == tag::kP232) return 232;
  if (port == tag::kP485) return 485;
  return 0;
}

std::size_t writeSerialData(FourCC port, std::uint32_t channel, const std::uint8_t* data, std::uint32_t length,
                            std::uint8_t* out, std::size_t capacity) {
  if (capacity < kSerialHeaderSize || length > capacity - kSerialHeaderSize) return 0;
  writeFourCC(out, port);
  bytes::store32(out + 4, length);
  bytes::store32(out + 8, channel);
  if (length > 0) std::memcpy(out + kSerialHeaderSize, data, length);
  return kSerialHeaderSize + length;
}

}  // namespace netlib
