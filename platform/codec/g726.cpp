#include "codec/g726.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <iterator>

namespace codec {
namespace {

// Per-rate tables: decision levels of the quantiser (normalised log domain, 7 fraction bits),
// reconstruction levels, scale factor multipliers W(I) and the F(I) of the speed control.
struct RateTables {
  int levels;
  const int16_t* decision;
  const int16_t* reconstruct;
  const int32_t* w;
  const int16_t* f;
};

constexpr int16_t kDec16[] = {261};
constexpr int16_t kRec16[] = {116, 365, 365, 116};
constexpr int32_t kW16[] = {-704, 14048, 14048, -704};
constexpr int16_t kF16[] = {0, 0xE00, 0xE00, 0};

constexpr int16_t kDec24[] = {8, 218, 331};
constexpr int16_t kRec24[] = {-2048, 135, 273, 373, 373, 273, 135, -2048};
constexpr int32_t kW24[] = {-128, 960, 4384, 18624, 18624, 4384, 960, -128};
constexpr int16_t kF24[] = {0, 0x200, 0x400, 0xE00, 0xE00, 0x400, 0x200, 0};

constexpr int16_t kDec32[] = {-124, 80, 178, 246, 300, 349, 400};
constexpr int16_t kRec32[] = {-2048, 4, 135, 213, 273, 323, 373, 425, 425, 373, 323, 273, 213, 135, 4, -2048};
constexpr int32_t kW32[] = {-384,  576,   1312, 2048, 3584, 6336, 11360, 35904,
                            35904, 11360, 6336, 3584, 2048, 1312, 576,   -384};
constexpr int16_t kF32[] = {0, 0, 0, 0x200, 0x200, 0x200, 0x600, 0xE00, 0xE00, 0x600, 0x200, 0x200, 0x200, 0, 0, 0};

constexpr int16_t kDec40[] = {-122, -16, 68, 139, 198, 250, 298, 339, 378, 413, 445, 475, 502, 528, 553};
constexpr int16_t kRec40[] = {-2048, -66, 28,  104, 169, 224, 274, 318, 358, 395, 429, 459, 488, 514, 539, 566,
                              566,   539, 514, 488, 459, 429, 395, 358, 318, 274, 224, 169, 104, 28,  -66, -2048};
constexpr int32_t kW40[] = {448,  448,   768,   1248,  1280,  1312,  1856,  3200,  4512,  5728, 7008,
                            8960, 11456, 14080, 16928, 22272, 22272, 16928, 14080, 11456, 8960, 7008,
                            5728, 4512,  3200,  1856,  1312,  1280,  1248,  768,   448,   448};
constexpr int16_t kF40[] = {0,     0,     0,     0,     0,     0x200, 0x200, 0x200, 0x200, 0x200, 0x400,
                            0x600, 0x800, 0xA00, 0xC00, 0xC00, 0xC00, 0xC00, 0xA00, 0x800, 0x600, 0x400,
                            0x200, 0x200, 0x200, 0x200, 0x200, 0,     0,     0,     0,     0};

const RateTables& tablesFor(int bits) {
  static const RateTables t16{1, kDec16, kRec16, kW16, kF16};
  static const RateTables t24{3, kDec24, kRec24, kW24, kF24};
  static const RateTables t32{7, kDec32, kRec32, kW32, kF32};
  static const RateTables t40{15, kDec40, kRec40, kW40, kF40};
  switch (bits) {
    case 2: return t16;
    case 3: return t24;
    case 4: return t32;
    default: return t40;
  }
}

// Number of significant bits of a non-negative value (0 for 0).
int bitLength(int v) { return v > 0 ? static_cast<int>(std::bit_width(static_cast<unsigned>(v))) : 0; }

// The standard's 11-bit floating form: sign, 4-bit exponent, 6-bit mantissa.
int16_t toFloat(int magnitude, bool negative) {
  magnitude = std::min(magnitude, 0x7FFF);
  const int exp = bitLength(magnitude);
  const int mant = magnitude == 0 ? 32 : (magnitude << 6) >> exp;
  return static_cast<int16_t>((negative ? 0x400 : 0) | (exp << 6) | mant);
}

// FMULT: a 16-bit coefficient times a value in floating form.
int fmult(int coefficient, int16_t value) {
  const int a = coefficient >> 2;
  const int aMag = (a < 0 ? -a : a) & 0x1FFF;
  const int aExp = bitLength(aMag);
  const int aMant = aMag == 0 ? 32 : (aMag << 6) >> aExp;
  const int vExp = (value >> 6) & 0x0F;
  const int vMant = value & 0x3F;
  const int mant = (aMant * vMant + 48) >> 4;
  const int shift = aExp + vExp - 19;
  const int product = shift >= 0 ? (mant << shift) & 0x7FFF : mant >> -shift;
  const bool negative = ((value & 0x400) != 0) != (a < 0);
  return negative ? -product : product;
}

struct Prediction {
  int se;   // signal estimate
  int sez;  // its zero-predictor part
};

// The standard's sums are 16-bit two's complement: they wrap.
int wrap16(int v) { return static_cast<int16_t>(v); }

Prediction predict(const G726State& st) {
  int sezi = 0;
  for (int i = 0; i < 6; ++i) sezi += fmult(st.b[i], st.dq[i]);
  sezi = wrap16(sezi);
  const int sei = wrap16(sezi + fmult(st.a[1], st.sr[1]) + fmult(st.a[0], st.sr[0]));
  return {sei >> 1, sezi >> 1};
}

// MIX of the unlocked and locked scale factors under the speed control.
int scaleFactor(const G726State& st) {
  const int locked = st.yl >> 6;
  if (st.ap >= 256) return st.yu;
  const int al = st.ap >> 2;
  const int dif = st.yu - locked;
  const int prod = (std::abs(dif) * al) >> 6;
  return dif < 0 ? locked - prod : locked + prod;
}

// Inverse quantiser: the signed quantised difference for a code word.
int reconstruct(const RateTables& t, int bits, uint8_t code, int y, bool& negative) {
  negative = (code >> (bits - 1)) & 1;
  const int dql = t.reconstruct[code] + (y >> 2);
  if (dql < 0) return 0;
  const int dex = (dql >> 7) & 0x0F;
  const int dqt = 128 + (dql & 0x7F);
  return (dqt << 7) >> (14 - dex);
}

void adaptPredictor(G726State& st, int dqMag, bool dqNegative, int dqsez) {
  const uint8_t pk0 = dqsez < 0 ? 1 : 0;
  const bool pks1 = (pk0 ^ st.pk[0]) != 0;
  int a2 = st.a[1] - (st.a[1] >> 7);
  if (dqsez != 0) {
    const int fa1 = std::clamp(pks1 ? int(st.a[0]) : -int(st.a[0]), -8191, 8191) << 2;
    a2 += fa1 >> 7;
    a2 += (pk0 ^ st.pk[1]) ? -128 : 128;
  }
  a2 = std::clamp(a2, -12288, 12288);
  int a1 = st.a[0] - (st.a[0] >> 8);
  if (dqsez != 0) a1 += pks1 ? -192 : 192;
  const int a1Limit = 15360 - a2;
  st.a[0] = static_cast<int16_t>(std::clamp(a1, -a1Limit, a1Limit));
  st.a[1] = static_cast<int16_t>(a2);
  for (int i = 0; i < 6; ++i) {
    // The zeros leak by 2^-8 at every rate, as ffmpeg's decoder has it (the standard's 40 kbit/s
    // leak is 2^-9; streams of that rate from ffmpeg decode only this way).
    int b = st.b[i] - (st.b[i] >> 8);
    if (dqMag != 0) b += (dqNegative != ((st.dq[i] & 0x400) != 0)) ? -128 : 128;
    st.b[i] = static_cast<int16_t>(b);
  }
}

// The common adaptation after one sample (scale factor, predictor, tone and transition
// detection, speed control, delay lines).
void update(G726State& st, const RateTables& t, uint8_t code, int y, int dqMag, bool dqNegative, int sr, int dqsez) {
  const int ylInt = st.yl >> 15;
  const int ylFrac = (st.yl >> 10) & 0x1F;
  const int thr1 = (32 + ylFrac) << ylInt;
  const int thr2 = ylInt > 9 ? 31 << 10 : thr1;
  const int dqThr = (thr2 + (thr2 >> 1)) >> 1;
  const bool transition = st.td != 0 && dqMag > dqThr;

  const int yu = std::clamp(y + ((t.w[code] - y) >> 5), 544, 5120);
  st.yu = static_cast<int16_t>(yu);
  st.yl += yu + ((-st.yl) >> 6);

  if (transition) {
    std::fill(std::begin(st.a), std::end(st.a), int16_t{0});
    std::fill(std::begin(st.b), std::end(st.b), int16_t{0});
    st.td = 0;
  } else {
    adaptPredictor(st, dqMag, dqNegative, dqsez);
    st.td = st.a[1] < -11776 ? 1 : 0;
  }

  for (int i = 5; i > 0; --i) st.dq[i] = st.dq[i - 1];
  st.dq[0] = toFloat(dqMag, dqNegative);
  st.sr[1] = st.sr[0];
  st.sr[0] = sr == -32768 ? toFloat(0, true) : toFloat(std::abs(sr), sr < 0);
  st.pk[1] = st.pk[0];
  st.pk[0] = dqsez < 0 ? 1 : 0;

  const int fi = t.f[code];
  st.dms = static_cast<int16_t>(st.dms + ((fi - st.dms) >> 5));
  st.dml = static_cast<int16_t>(st.dml + (((fi << 2) - st.dml) >> 7));
  if (transition) {
    st.ap = 256;
  } else if (y < 1536 || st.td || std::abs((st.dms << 2) - st.dml) >= (st.dml >> 3)) {
    st.ap = static_cast<int16_t>(st.ap + ((0x200 - st.ap) >> 4));
  } else {
    st.ap = static_cast<int16_t>(st.ap + ((-st.ap) >> 4));
  }
}

// Quantiser: the code word for difference d at scale factor y.
uint8_t quantise(const RateTables& t, int d, int y) {
  const int dqm = std::abs(d);
  const int exp = dqm > 0 ? bitLength(dqm) - 1 : 0;
  const int mant = ((dqm << 7) >> exp) & 0x7F;
  const int dln = (exp << 7) + mant - (y >> 2);
  int i = 0;
  while (i < t.levels && dln >= t.decision[i]) ++i;
  const int top = (t.levels << 1) + 1;
  if (d < 0) return static_cast<uint8_t>(top - i);
  if (i == 0) return t.levels == 1 ? 0 : static_cast<uint8_t>(top);  // 16 kbit/s has no zero level
  return static_cast<uint8_t>(i);
}

// One sample through the decoder half shared by both directions; returns the reconstructed
// 14-bit signal.
int step(G726State& st, uint8_t code, int y, Prediction p) {
  const RateTables& t = tablesFor(st.bits);
  bool negative = false;
  const int dqMag = reconstruct(t, st.bits, code, y, negative);
  const int sr = wrap16(negative ? p.se - dqMag : p.se + dqMag);
  const int dqsez = wrap16(sr + p.sez - p.se);
  update(st, t, code, y, dqMag, negative, sr, dqsez);
  return sr;
}

}  // namespace

bool g726Reset(G726State& st, int bits, G726Order order) {
  if (bits < 2 || bits > 5) return false;
  st = G726State{};
  st.yl = 34816;
  st.yu = 544;
  for (auto& v : st.dq) v = 32;
  for (auto& v : st.sr) v = 32;
  st.bits = static_cast<uint8_t>(bits);
  st.order = order;
  return true;
}

uint8_t g726EncodeSample(G726State& st, int16_t sample) {
  if (st.bits < 2 || st.bits > 5) return 0;
  const Prediction p = predict(st);
  const int y = scaleFactor(st);
  const uint8_t code = quantise(tablesFor(st.bits), (sample >> 2) - p.se, y);
  step(st, code, y, p);
  return code;
}

int16_t g726DecodeSample(G726State& st, uint8_t code) {
  if (st.bits < 2 || st.bits > 5) return 0;
  code &= static_cast<uint8_t>((1 << st.bits) - 1);
  const Prediction p = predict(st);
  const int y = scaleFactor(st);
  const int sr = step(st, code, y, p);
  return static_cast<int16_t>(std::clamp(sr * 4, -32768, 32767));
}

size_t g726PackedBytes(int bits, size_t samples) { return (samples * static_cast<size_t>(bits) + 7) / 8; }

int g726Encode(G726State& st, const int16_t* pcm, size_t n, uint8_t* out) {
  if (!pcm || !out || st.bits < 2 || st.bits > 5) return -1;
  const bool lowFirst = st.order == G726Order::LowFirst;
  uint32_t acc = 0;  // `held` bits of codes not yet written: the low ones (high first) or the next ones (low first)
  int held = 0;
  size_t written = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t code = g726EncodeSample(st, pcm[i]);
    acc = lowFirst ? acc | code << held : (acc << st.bits) | code;
    held += st.bits;
    while (held >= 8) {
      held -= 8;
      if (lowFirst) {
        out[written++] = static_cast<uint8_t>(acc);
        acc >>= 8;
      } else {
        out[written++] = static_cast<uint8_t>(acc >> held);
        acc &= (1u << held) - 1;
      }
    }
  }
  // Zero bits fill the tail.
  if (held > 0) out[written++] = static_cast<uint8_t>(lowFirst ? acc : acc << (8 - held));
  return static_cast<int>(written);
}

int g726Decode(G726State& st, const uint8_t* in, size_t bytes, int16_t* pcm) {
  if (!in || !pcm || st.bits < 2 || st.bits > 5) return -1;  // a state never reset
  const bool lowFirst = st.order == G726Order::LowFirst;
  uint32_t acc = 0;  // `held` bits of codes not yet decoded
  int held = 0;
  size_t produced = 0;
  const uint32_t mask = (1u << st.bits) - 1;
  for (size_t i = 0; i < bytes; ++i) {
    acc = lowFirst ? acc | uint32_t(in[i]) << held : (acc << 8) | in[i];
    held += 8;
    while (held >= st.bits) {
      held -= st.bits;
      if (lowFirst) {
        pcm[produced++] = g726DecodeSample(st, static_cast<uint8_t>(acc & mask));
        acc >>= st.bits;
      } else {
        pcm[produced++] = g726DecodeSample(st, static_cast<uint8_t>((acc >> held) & mask));
        acc &= (1u << held) - 1;
      }
    }
  }
  return static_cast<int>(produced);
}

}  // namespace codec
