#include "netsource/netlib/stream_msg_header.h"

#include <cstring>

#include "bytes/little_endian.h"

namespace netlib {

void writeStreamHeader(const StreamMsgHeader& header, std::uint8_t* out) {
  writeFourCC(out, header.type);
  bytes::store32(out + 4, header.headerLength);
  bytes::store32(out + 8, header.payloadLength);
  out[12] = header.mark;
  std::memset(out + 13, 0, 3);
}

StreamMsgHeader readStreamHeader(const std::uint8_t* in) {
  StreamMsgHeader h;
  h.type = readFourCC(in);
  h.headerLength = bytes::load32(in + 4);
  h.payloadLength = bytes::load32(in + 8);
  h.mark = in[12];
  return h;
}

HeaderCheck checkStreamHeader(const StreamMsgHeader& header) {
  if (totalLength(header) > kMaxMessageSize) return HeaderCheck::TooLarge;
  if (header.headerLength < kStreamHeaderSize) return HeaderCheck::HeaderTooShort;
  return HeaderCheck::Ok;
}

}  // namespace netlib
