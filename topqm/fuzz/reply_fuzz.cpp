// Feeds arbitrary datagrams to every TOPQ reader.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "topqm/topq_ack.h"
#include "topqm/topq_device_record.h"
#include "topqm/topq_search_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // First byte picks the sender family; the rest is the datagram, its length field fixed up
  // half of the time so that the body parsers are reached.
  const bool ipv6 = data[0] & 1;
  std::vector<std::uint8_t> d(data + 1, data + size);
  if ((data[0] & 2) && d.size() >= 7) {
    d[5] = static_cast<std::uint8_t>(d.size());
    d[6] = static_cast<std::uint8_t>(d.size() >> 8);
  }
  const topq::TopqPeer from = ipv6 ? topq::TopqPeer::fromV6({0xfe, 0x80}) : topq::TopqPeer::fromV4({10, 0, 0, 1});
  (void)topq::parseSearchReply(d, from);
  topq::TopqDeviceRecord r;
  (void)topq::parseDeviceReply(d, {10, 0, 0, 1}, r);
  (void)topq::readAck(d);
  return 0;
}
