#pragma once
// IMA (DVI) ADPCM: 4-bit codes on 16-bit samples with the standard step and index tables.
#include <cstdint>

namespace codec {

struct ImaState {
  int16_t predictor;
  uint8_t index;  // 0..88
};

uint8_t imaEncodeSample(ImaState& st, int16_t sample);
int16_t imaDecodeSample(ImaState& st, uint8_t code);
// A step index from outside: 89 or more is taken as 0.
uint8_t imaCheckedIndex(int index);

}  // namespace codec
