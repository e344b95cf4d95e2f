#include "topqm/topq_ack.h"

#include "topqm/topq_constants.h"
#include "topqm/topq_header.h"

namespace topq {

int readAck(std::span<const std::uint8_t> d) {
  if (d.size() > kMaxDatagram) return -1;
  const auto h = readHeader(d);
  if (!h || !h->isAnswer() || h->length != d.size()) return -1;
  return h->command;
}

}  // namespace topq
