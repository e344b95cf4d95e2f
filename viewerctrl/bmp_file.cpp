#include "viewerctrl/bmp_file.h"

namespace zpt {

namespace {
std::uint32_t le32(const std::uint8_t* b) {
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}
void put32(std::uint8_t* b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[i] = std::uint8_t(v >> (8 * i));
}
}  // namespace

std::array<std::uint8_t, 14> bmpFileHeader(const std::uint8_t* dib, std::size_t size) {
    std::array<std::uint8_t, 14> h{};
    if (!dib || size < 40) return h;
    const std::uint32_t headerSize = le32(dib), coloursUsed = le32(dib + 32);
    if (headerSize < 40 || headerSize > size || coloursUsed > (size - headerSize) / 4) return h;
    h[0] = 'B';
    h[1] = 'M';
    put32(&h[2], std::uint32_t(14 + size));
    put32(&h[10], 14 + headerSize + 4 * coloursUsed);
    return h;
}

}  // namespace zpt
