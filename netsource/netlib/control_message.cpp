#include "netsource/netlib/control_message.h"

#include <cstring>

namespace netlib {

std::size_t buildControlMessage(FourCC command, const std::uint8_t* payload, std::size_t payloadLength,
                                std::uint8_t* out, std::size_t capacity) {
  if (capacity < kControlHeaderSize || payloadLength > capacity - kControlHeaderSize) return 0;
  StreamMsgHeader h;
  h.type = tag::kCtrl;
  h.headerLength = kControlHeaderSize;
  h.payloadLength = static_cast<std::uint32_t>(payloadLength);
  writeStreamHeader(h, out);
  writeFourCC(out + 16, command);
  if (payloadLength > 0) std::memcpy(out + kControlHeaderSize, payload, payloadLength);
  return kControlHeaderSize + payloadLength;
}

bool parseControlMessage(const std::uint8_t* message, std::size_t length, ControlView& out) {
  if (message == nullptr || length < kControlHeaderSize) return false;
  out.command = readFourCC(message + 16);
  out.payload = message + kControlHeaderSize;
  out.payloadLength = length - kControlHeaderSize;
  return true;
}

}  // namespace netlib
