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

// The companding rules; the public encoders read them from tables.
uint8_t alawRule(int16_t sample) {
  int pcm = roundedTo(sample, 3);  // A-law works on 13 bits
  int mask = 0xD5;                 // sign bit set for positive values, even bits inverted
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

uint8_t ulawRule(int16_t sample) {
  constexpr int kBias = 0x84;
  constexpr int kClip = 8159;      // 14-bit magnitude limit before the bias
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

// One entry per 16-bit value, built once.
struct EncodeTables {
  uint8_t alaw[65536];
  uint8_t ulaw[65536];
  EncodeTables() {
    for (int i = 0; i < 65536; ++i) {
      alaw[i] = alawRule(static_cast<int16_t>(i - 32768));
      ulaw[i] = ulawRule(static_cast<int16_t>(i - 32768));
    }
  }
};

const EncodeTables& tables() {
  static const EncodeTables t;
  return t;
}

}  // namespace

uint8_t alawFromLinear(int16_t sample) { return tables().alaw[sample + 32768]; }
uint8_t ulawFromLinear(int16_t sample) { return tables().ulaw[sample + 32768]; }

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

int16_t ulawToLinear(uint8_t code) {
  constexpr int kBias = 0x84;
  const int u = ~code & 0xFF;
  int t = ((u & 0x0F) << 3) + kBias;
  t <<= (u & 0x70) >> 4;
  return static_cast<int16_t>((u & 0x80) ? kBias - t : t - kBias);
}

int alawEncode(const int16_t* pcm, size_t n, uint8_t* codes) {
  if (!pcm || !codes) return -1;
  const uint8_t* t = tables().alaw;
  for (size_t i = 0; i < n; ++i) codes[i] = t[pcm[i] + 32768];
  return static_cast<int>(n);
}

int ulawEncode(const int16_t* pcm, size_t n, uint8_t* codes) {
  if (!pcm || !codes) return -1;
  const uint8_t* t = tables().ulaw;
  for (size_t i = 0; i < n; ++i) codes[i] = t[pcm[i] + 32768];
  return static_cast<int>(n);
}

int alawDecode(const uint8_t* codes, size_t n, int16_t* pcm) {
  if (!pcm || !codes) return -1;
  for (size_t i = 0; i < n; ++i) pcm[i] = alawToLinear(codes[i]);
  return static_cast<int>(n);
}

int ulawDecode(const uint8_t* codes, size_t n, int16_t* pcm) {
  if (!pcm || !codes) return -1;
  for (size_t i = 0; i < n; ++i) pcm[i] = ulawToLinear(codes[i]);
  return static_cast<int>(n);
}

}  // namespace codec
