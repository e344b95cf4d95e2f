#pragma once
// IMA (DVI) ADPCM: 4-bit codes on 16-bit samples with the standard step and index tables, the
// one implementation of the suite. Its users differ in how the difference is formed from the
// step: the voice kit frames as the DVI reference does (step / 8 plus step, step / 2, step / 4
// for the code's bits, each shifted on its own), the WAV block layout of the audio pin as
// Microsoft's and ffmpeg's "adpcm_ima_wav" decoders do ((2 x magnitude + 1) x step / 8 at once).
#include <cstdint>

namespace codec {

enum class ImaStepProduct : uint8_t {
  ShiftAdd,  // the DVI reference: sums of the step's shifts
  Exact,     // (2 x magnitude + 1) x step >> 3
};

struct ImaState {
  int16_t predictor;
  uint8_t index;  // 0..88
  ImaStepProduct product = ImaStepProduct::ShiftAdd;
};

uint8_t imaEncodeSample(ImaState& st, int16_t sample);
int16_t imaDecodeSample(ImaState& st, uint8_t code);
// A step index from outside: 89 or more is taken as 0.
uint8_t imaCheckedIndex(int index);

}  // namespace codec
