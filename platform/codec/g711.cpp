#include "codec/g711.h"

#include <algorithm>

namespace codec {
namespace {

// Segment number of a magnitude: the first segment whose top is not below it, 8 when above all.
int segmentOf(int magnitude, int firstTop) {
  int top = firstTop;
  for (int seg = 0; seg < 8; ++seg, top = top * 2 + 1) {
    if (magnitude <= top) return seg;
  }
  return 8;
}

// Drops `shift` low bits rounding to nearest (as sox does), the top value saturating.
int roundedTo(int16_t sample, int shift) {
  const int top = 32767 >> shift;
  return std::min((sample + (1 << (shift - 1))) >> shift, top);
}

}  // namespace

uint8_t alawFromLinear(int16_t sample) {
  int pcm = roundedTo(sample, 3);  // A-law works on 13 bits
  int mask = 0xD5;        // sign bit set for positive values, even bits inverted
  if (pcm < 0) {
    mask = 0x55;
    pcm = -pcm - 1;
  }
  const int seg = segmentOf(pcm, 0x1F);
  if (seg >= 8) return static_cast<uint8_t>(0x7F ^ mask);
  int code = seg << 4;
  code |= seg < 2 ? (pcm >> 1) & 0x0F : (pcm >> seg) & 0x0F;
  return static_cast<uint8_t>(code ^ mask);
}

int16_t alawToLinear(uint8_t code) {
  const int a = code ^ 0x55;
  const int seg = (a & 0x70) >> 4;
  int t = (a & 0x0F) << 4;
  if (seg == 0) {
    t += 8;
  } else {
    t += 0x108;
    t <<= seg - 1;
  }
  return static_cast<int16_t>((a & 0x80) ? t : -t);
}

uint8_t ulawFromLinear(int16_t sample) {
  constexpr int kBias = 0x84;
  constexpr int kClip = 8159;  // 14-bit magnitude limit before the bias
  int pcm = roundedTo(sample, 2);  // mu-law works on 14 bits
  int mask = 0xFF;
  if (pcm < 0) {
    pcm = -pcm;
    mask = 0x7F;
  }
  if (pcm > kClip) pcm = kClip;
  pcm += kBias >> 2;
  const int seg = segmentOf(pcm, 0x3F);
  if (seg >= 8) return static_cast<uint8_t>(0x7F ^ mask);
  const int code = (seg << 4) | ((pcm >> (seg + 1)) & 0x0F);
  return static_cast<uint8_t>(code ^ mask);
}

int16_t ulawToLinear(uint8_t code) {
  constexpr int kBias = 0x84;
  const int u = ~code & 0xFF;
  int t = ((u & 0x0F) << 3) + kBias;
  t <<= (u & 0x70) >> 4;
  return static_cast<int16_t>((u & 0x80) ? kBias - t : t - kBias);
}

namespace {

template <typename F>
int encodeAll(const int16_t* pcm, size_t n, uint8_t* codes, F f) {
  if (!pcm || !codes) return -1;
  for (size_t i = 0; i < n; ++i) codes[i] = f(pcm[i]);
  return static_cast<int>(n);
}

template <typename F>
int decodeAll(const uint8_t* codes, size_t n, int16_t* pcm, F f) {
  if (!pcm || !codes) return -1;
  for (size_t i = 0; i < n; ++i) pcm[i] = f(codes[i]);
  return static_cast<int>(n);
}

}  // namespace

int alawEncode(const int16_t* pcm, size_t n, uint8_t* codes) { return encodeAll(pcm, n, codes, alawFromLinear); }
int ulawEncode(const int16_t* pcm, size_t n, uint8_t* codes) { return encodeAll(pcm, n, codes, ulawFromLinear); }
int alawDecode(const uint8_t* codes, size_t n, int16_t* pcm) { return decodeAll(codes, n, pcm, alawToLinear); }
int ulawDecode(const uint8_t* codes, size_t n, int16_t* pcm) { return decodeAll(codes, n, pcm, ulawToLinear); }

}  // namespace codec
