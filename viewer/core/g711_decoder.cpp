#include "core/g711_decoder.h"

namespace viewer {

std::int16_t alawToLinear(std::uint8_t code) {
    const int a = code ^ 0x55;  // even bits are sent inverted
    int t = (a & 0x0F) << 4;
    const int segment = (a & 0x70) >> 4;
    if (segment == 0) {
        t += 8;
    } else {
        t = (t + 0x108) << (segment - 1);
    }
    return static_cast<std::int16_t>((a & 0x80) ? t : -t);
}

std::int16_t ulawToLinear(std::uint8_t code) {
    const int u = ~code & 0xFF;
    int t = ((u & 0x0F) << 3) + 0x84;  // bias 132
    t <<= (u & 0x70) >> 4;
    return static_cast<std::int16_t>((u & 0x80) ? (0x84 - t) : (t - 0x84));
}

namespace {
template <std::int16_t (*Expand)(std::uint8_t)>
int decode(const std::uint8_t* in, std::size_t n, std::int16_t* out) {
    if (in == nullptr || out == nullptr) return -1;
    for (std::size_t i = 0; i < n; ++i) out[i] = Expand(in[i]);
    return static_cast<int>(2 * n);
}
}  // namespace

int decodeAlaw(const std::uint8_t* in, std::size_t n, std::int16_t* out) { return decode<alawToLinear>(in, n, out); }
int decodeUlaw(const std::uint8_t* in, std::size_t n, std::int16_t* out) { return decode<ulawToLinear>(in, n, out); }

}  // namespace viewer
