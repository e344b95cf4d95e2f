#include "viewerctrl/bmp_file.h"

#include "bytes/little_endian.h"

namespace zpt {

std::array<std::uint8_t, 14> bmpFileHeader(const std::uint8_t* dib, std::size_t size) {
  std::array<std::uint8_t, 14> h{};
  if (!dib || size < 40) return h;
  const std::uint32_t headerSize = bytes::load32(dib), coloursUsed = bytes::load32(dib + 32);
  if (headerSize < 40 || headerSize > size || coloursUsed > (size - headerSize) / 4) return h;
  h[0] = 'B';
  h[1] = 'M';
  bytes::store32(&h[2], std::uint32_t(14 + size));
  bytes::store32(&h[10], 14 + headerSize + 4 * coloursUsed);
  return h;
}

}  // namespace zpt
