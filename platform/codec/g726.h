#pragma once
// ITU-T G.726 ADPCM on 16-bit linear samples at 16, 24, 32 and 40 kbit/s (2 to 5 bits a sample).
// Code words are packed most significant first, as the devices send them: at 16 kbit/s one byte
// holds four samples, bits 7-6 the first; wider codes run on across bytes from the top bit down.
#include <cstddef>
#include <cstdint>

namespace codec {

// Adaptive quantiser and predictor state; plain data so that callers can hold it by value.
struct G726State {
  int32_t yl;     // locked scale factor
  int16_t yu;     // unlocked scale factor
  int16_t dms;    // short-term average of F(I)
  int16_t dml;    // long-term average of F(I)
  int16_t ap;     // speed control
  int16_t a[2];   // pole coefficients
  int16_t b[6];   // zero coefficients
  int16_t dq[6];  // past quantised differences, floating form
  int16_t sr[2];  // past reconstructed signals, floating form
  uint8_t pk[2];  // past signs of dq + sez
  uint8_t td;     // tone detected
  uint8_t bits;   // code size, 2..5
};

// Resets to the standard's initial values; false for a code size outside 2..5.
bool g726Reset(G726State& st, int bits);
uint8_t g726EncodeSample(G726State& st, int16_t sample);
int16_t g726DecodeSample(G726State& st, uint8_t code);

// Bytes that n samples take when packed (rounded up).
size_t g726PackedBytes(int bits, size_t samples);
// Encodes n samples into packed codes; returns the bytes written, or -1 on a null pointer or a
// state that was never reset.
int g726Encode(G726State& st, const int16_t* pcm, size_t n, uint8_t* out);
// Decodes the codes of `bytes` packed bytes (bytes * 8 / bits samples); returns the samples
// written, or -1 as for encoding.
int g726Decode(G726State& st, const uint8_t* in, size_t bytes, int16_t* pcm);

}  // namespace codec
