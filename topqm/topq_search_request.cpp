#include "topqm/topq_search_request.h"

#include <algorithm>

#include "topqm/byte_writer.h"
#include "topqm/topq_header.h"

namespace topq {

std::array<std::uint8_t, kSearchRequestSize> buildSearchRequest(std::uint8_t command, std::uint8_t parameter) {
  ByteWriter w;
  writeRequestHeader(w, command);
  w.u8(parameter);
  w.patchLength();
  const auto bytes = w.take();
  std::array<std::uint8_t, kSearchRequestSize> out{};
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

}  // namespace topq
