#pragma once
// ITU-T G.726 ADPCM on 16-bit linear samples at 16, 24, 32 and 40 kbit/s (2 to 5 bits a sample),
// the one implementation of the suite. Its arithmetic is the standard's (bit for bit spandsp's at
// 16 to 32 kbit/s; at 40 kbit/s the zero predictor leaks as in ffmpeg's decoder, 2^-8); the output is the 14-bit signal
// times 4, held at the 16-bit limits instead of wrapping. Two code orders: high first, as the devices send them
// (ffmpeg's "g726": at 16 kbit/s one byte holds four samples, bits 7-6 the first; wider codes run on across bytes from
// the top bit down), and low first, as recordings store them (ffmpeg's "g726le": bits 1-0 the first; wider codes run on
// from the low bit up).
#include <cstddef>
#include <cstdint>

namespace codec {

enum class G726Order : uint8_t {
  HighFirst,  // first code in the top bits (the wire)
  LowFirst,   // first code in the low bits (recordings)
};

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
  G726Order order;
};

// Resets to the standard's initial values; false for a code size outside 2..5.
[[nodiscard]] bool g726Reset(G726State& st, int bits, G726Order order = G726Order::HighFirst);
uint8_t g726EncodeSample(G726State& st, int16_t sample);
int16_t g726DecodeSample(G726State& st, uint8_t code);

// Bytes that n samples take when packed (rounded up).
size_t g726PackedBytes(int bits, size_t samples);
// Encodes n samples into codes packed in the state's order; returns the bytes written, or -1 on a null pointer or a
// state that was never reset.
int g726Encode(G726State& st, const int16_t* pcm, size_t n, uint8_t* out);
// Decodes the codes of `bytes` packed bytes in the state's order (bytes * 8 / bits samples); returns the samples
// written, or -1 as for encoding.
int g726Decode(G726State& st, const uint8_t* in, size_t bytes, int16_t* pcm);

}  // namespace codec
