#include "viewer/core/g726_decoder.h"

namespace viewer {

void G726Decoder::reset() { (void)codec::g726Reset(state_, 2, codec::G726Order::LowFirst); }  // a valid size

std::int16_t G726Decoder::decodeCode(std::uint8_t code) { return codec::g726DecodeSample(state_, code & 0x03); }

int G726Decoder::decode(const std::uint8_t* in, std::size_t n, std::int16_t* out) {
  if (in == nullptr || out == nullptr) return -1;
  return 2 * codec::g726Decode(state_, in, n, out);
}

}  // namespace viewer
