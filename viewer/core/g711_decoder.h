#pragma once
// G.711 expansion of A-law and µ-law bytes to 16-bit linear samples.
#include <cstddef>
#include <cstdint>

namespace viewer {

std::int16_t alawToLinear(std::uint8_t code);
std::int16_t ulawToLinear(std::uint8_t code);

// Decodes n bytes into n samples; the bytes written (2 x n), or -1 when in or out is missing.
int decodeAlaw(const std::uint8_t* in, std::size_t n, std::int16_t* out);
int decodeUlaw(const std::uint8_t* in, std::size_t n, std::int16_t* out);

}  // namespace viewer
