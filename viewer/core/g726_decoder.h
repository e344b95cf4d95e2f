#pragma once
// The player's G.726 decoder at 16 kbit/s (2-bit codes, four to a byte, least significant pair
// first, as recordings store them): the codec layer's G.726 in its low-first order. The output
// is the reconstructed 14-bit signal times 4, held at the 16-bit limits. One decoder per player:
// the state follows one stream.
#include <cstddef>
#include <cstdint>

#include "codec/g726.h"

namespace viewer {

class G726Decoder {
 public:
  G726Decoder() { reset(); }
  // The standard's initial state.
  void reset();
  // One 2-bit code to one sample.
  std::int16_t decodeCode(std::uint8_t code);
  // n bytes to 4 x n samples; the bytes written (8 x n), 0 for n = 0, -1 when in or out is missing.
  int decode(const std::uint8_t* in, std::size_t n, std::int16_t* out);

 private:
  codec::G726State state_{};
};

}  // namespace viewer
