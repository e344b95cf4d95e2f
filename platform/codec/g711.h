#pragma once
// ITU-T G.711 companding: 16-bit linear samples to and from 8-bit A-law and mu-law codes.
#include <cstddef>
#include <cstdint>

namespace codec {

uint8_t alawFromLinear(int16_t sample);
int16_t alawToLinear(uint8_t code);
uint8_t ulawFromLinear(int16_t sample);
int16_t ulawToLinear(uint8_t code);

// Whole buffers: n samples to n codes and back. Null pointers give -1, else n.
int alawEncode(const int16_t* pcm, size_t n, uint8_t* codes);
int ulawEncode(const int16_t* pcm, size_t n, uint8_t* codes);
int alawDecode(const uint8_t* codes, size_t n, int16_t* pcm);
int ulawDecode(const uint8_t* codes, size_t n, int16_t* pcm);

}  // namespace codec
