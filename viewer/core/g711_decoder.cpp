#include "viewer/core/g711_decoder.h"

#include "codec/g711.h"

namespace viewer {

// The companding itself is the codec layer's; the viewer's calls count bytes written.
std::int16_t alawToLinear(std::uint8_t code) { return codec::alawToLinear(code); }
std::int16_t ulawToLinear(std::uint8_t code) { return codec::ulawToLinear(code); }

int decodeAlaw(const std::uint8_t* in, std::size_t n, std::int16_t* out) {
  return codec::alawDecode(in, n, out) < 0 ? -1 : static_cast<int>(2 * n);
}
int decodeUlaw(const std::uint8_t* in, std::size_t n, std::int16_t* out) {
  return codec::ulawDecode(in, n, out) < 0 ? -1 : static_cast<int>(2 * n);
}

}  // namespace viewer
