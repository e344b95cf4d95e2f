#include "codec/ima_adpcm.h"

#include <algorithm>

namespace codec {
namespace {

constexpr int16_t kSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kIndexStep[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

}  // namespace

uint8_t imaCheckedIndex(int index) { return static_cast<uint8_t>(index >= 0 && index <= 88 ? index : 0); }

int16_t imaDecodeSample(ImaState& st, uint8_t code) {
  const int step = kSteps[imaCheckedIndex(st.index)];
  int diff;
  if (st.product == ImaStepProduct::Exact) {
    diff = ((2 * (code & 7) + 1) * step) >> 3;
  } else {
    diff = step >> 3;
    if (code & 4) diff += step;
    if (code & 2) diff += step >> 1;
    if (code & 1) diff += step >> 2;
  }
  const int value = (code & 8) ? st.predictor - diff : st.predictor + diff;
  st.predictor = static_cast<int16_t>(std::clamp(value, -32768, 32767));
  st.index = static_cast<uint8_t>(std::clamp(imaCheckedIndex(st.index) + kIndexStep[code & 7], 0, 88));
  return st.predictor;
}

uint8_t imaEncodeSample(ImaState& st, int16_t sample) {
  int step = kSteps[imaCheckedIndex(st.index)];
  int diff = sample - st.predictor;
  uint8_t code = 0;
  if (diff < 0) {
    code = 8;
    diff = -diff;
  }
  for (uint8_t bit = 4; bit > 0; bit >>= 1) {
    if (diff >= step) {
      code |= bit;
      diff -= step;
    }
    step >>= 1;
  }
  imaDecodeSample(st, code);  // keep the encoder's predictor where the decoder's will be
  return code;
}

}  // namespace codec
