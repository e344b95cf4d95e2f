// The telnet filter on any bytes, whole and split at every point: same text, bounded answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "management/core/telnet_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mqt::TelnetFilter whole;
  std::string text, reply;
  whole.Feed(data, size, text, reply);
  if (text.size() > size || reply.size() > 3 * size) std::abort();
  for (std::size_t cut = 0; cut <= size && cut < 64; ++cut) {
    mqt::TelnetFilter split;
    std::string t, r;
    split.Feed(data, cut, t, r);
    split.Feed(data + cut, size - cut, t, r);
    if (t != text || r != reply) std::abort();
  }
  return 0;
}
