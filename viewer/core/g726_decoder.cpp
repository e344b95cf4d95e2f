#include "viewer/core/g726_decoder.h"

#include <bit>
#include <cstdlib>

namespace viewer {
namespace {

// Per 2-bit code: log magnitude of the reconstructed difference, scale factor multiplier
// (times 32) and the value whose averages drive the speed control.
constexpr int kDqln[4] = {116, 365, 365, 116};
constexpr int kWi[4] = {-704, 14048, 14048, -704};
constexpr int kFi[4] = {0x000, 0xE00, 0xE00, 0x000};

// Number of bits needed for val (index of the first power of two above it), at most 15.
int bitLength(int val) {
    const int n = std::bit_width(static_cast<unsigned>(val));
    return n < 15 ? n : 15;
}

// Product of a predictor coefficient and a floating-form value, the standard's way.
int floatMultiply(int an, int srn) {
    const int anmag = an > 0 ? an : ((-an) & 0x1FFF);
    const int anexp = bitLength(anmag) - 6;
    const int anmant = anmag == 0 ? 32 : (anexp >= 0 ? anmag >> anexp : anmag << -anexp);
    const int wanexp = anexp + ((srn >> 6) & 0xF) - 13;
    const int wanmant = (anmant * (srn & 0x3F) + 0x30) >> 4;
    const int result = wanexp >= 0 ? ((wanmant << wanexp) & 0x7FFF) : (wanmant >> -wanexp);
    return ((an ^ srn) < 0) ? -result : result;
}

// Difference from its log form and the scale factor; sign gives the two's complement with 0x8000 off.
int reconstruct(bool negative, int dqln, int y) {
    const int dql = dqln + (y >> 2);
    if (dql < 0) return negative ? -0x8000 : 0;
    const int dex = (dql >> 7) & 15;
    const int dqt = 128 + (dql & 127);
    const int dq = (dqt << 7) >> (14 - dex);
    return negative ? dq - 0x8000 : dq;
}

// A magnitude to the 4-bit exponent, 6-bit mantissa form.
int toFloat(int mag) {
    const int e = bitLength(mag);
    return (e << 6) + ((mag << 6) >> e);
}

}  // namespace

void G726Decoder::reset() {
    yl_ = 34816;
    yu_ = 544;
    dms_ = 0;
    dml_ = 0;
    ap_ = 0;
    for (auto& v : a_) v = 0;
    for (auto& v : b_) v = 0;
    for (auto& v : pk_) v = 0;
    for (auto& v : dq_) v = 32;
    for (auto& v : sr_) v = 32;
    td_ = false;
}

int G726Decoder::stepSize() const {
    if (ap_ >= 256) return yu_;
    int y = yl_ >> 6;
    const int dif = yu_ - y;
    const int al = ap_ >> 2;
    if (dif > 0) {
        y += (dif * al) >> 6;
    } else if (dif < 0) {
        y += (dif * al + 0x3F) >> 6;
    }
    return y;
}

int G726Decoder::zeroPrediction() const {
    int sum = 0;
    for (int i = 0; i < 6; ++i) sum += floatMultiply(b_[i] >> 2, dq_[i]);
    return sum;
}

int G726Decoder::polePrediction() const {
    return floatMultiply(a_[1] >> 2, sr_[1]) + floatMultiply(a_[0] >> 2, sr_[0]);
}

void G726Decoder::update(int y, int wi, int fi, int dq, int sr, int dqsez) {
    const int pk0 = dqsez < 0 ? 1 : 0;
    int mag = dq & 0x7FFF;

    // Transition detection.
    const int ylint = yl_ >> 15;
    const int ylfrac = (yl_ >> 10) & 0x1F;
    const int thr1 = (32 + ylfrac) << ylint;
    const int thr2 = ylint > 9 ? 31 << 10 : thr1;
    const int dqthr = (thr2 + (thr2 >> 1)) >> 1;
    const bool tr = td_ && mag > dqthr;

    // Quantiser scale factor adaptation.
    int yu = y + ((wi - y) >> 5);
    if (yu < 544) yu = 544;
    if (yu > 5120) yu = 5120;
    yu_ = static_cast<std::int16_t>(yu);
    yl_ += yu_ + ((-yl_) >> 6);

    int a2p = 0;
    if (tr) {
        a_[0] = a_[1] = 0;
        for (auto& v : b_) v = 0;
    } else {
        const int pks1 = pk0 ^ pk_[0];
        a2p = a_[1] - (a_[1] >> 7);
        if (dqsez != 0) {
            const int fa1 = pks1 ? a_[0] : -a_[0];
            if (fa1 < -8191) {
                a2p -= 0x100;
            } else if (fa1 > 8191) {
                a2p += 0xFF;
            } else {
                a2p += fa1 >> 5;
            }
            if (pk0 ^ pk_[1]) {
                if (a2p <= -12160) a2p = -12288;
                else if (a2p >= 12416) a2p = 12288;
                else a2p -= 0x80;
            } else if (a2p <= -12416) {
                a2p = -12288;
            } else if (a2p >= 12160) {
                a2p = 12288;
            } else {
                a2p += 0x80;
            }
        }
        a_[1] = static_cast<std::int16_t>(a2p);

        int a1 = a_[0] - (a_[0] >> 8);
        if (dqsez != 0) a1 += pks1 == 0 ? 192 : -192;
        const int a1ul = 15360 - a2p;
        if (a1 < -a1ul) a1 = -a1ul;
        else if (a1 > a1ul) a1 = a1ul;
        a_[0] = static_cast<std::int16_t>(a1);

        for (int i = 0; i < 6; ++i) {
            int b = b_[i] - (b_[i] >> 8);
            if (dq & 0x7FFF) b += (dq ^ dq_[i]) >= 0 ? 128 : -128;
            b_[i] = static_cast<std::int16_t>(b);
        }
    }

    for (int i = 5; i > 0; --i) dq_[i] = dq_[i - 1];
    if (mag == 0) {
        dq_[0] = static_cast<std::int16_t>(dq >= 0 ? 0x20 : 0xFC20);
    } else {
        dq_[0] = static_cast<std::int16_t>(dq >= 0 ? toFloat(mag) : toFloat(mag) - 0x400);
    }

    sr_[1] = sr_[0];
    if (sr == 0) {
        sr_[0] = 0x20;
    } else if (sr > 0) {
        sr_[0] = static_cast<std::int16_t>(toFloat(sr));
    } else if (sr > -32768) {
        mag = -sr;
        sr_[0] = static_cast<std::int16_t>(toFloat(mag) - 0x400);
    } else {
        sr_[0] = static_cast<std::int16_t>(0xFC20);
    }

    pk_[1] = pk_[0];
    pk_[0] = static_cast<std::int16_t>(pk0);

    // Tone detection.
    td_ = !tr && a2p < -11776;

    // Adaptation speed control.
    dms_ = static_cast<std::int16_t>(dms_ + ((fi - dms_) >> 5));
    dml_ = static_cast<std::int16_t>(dml_ + (((fi << 2) - dml_) >> 7));
    if (tr) {
        ap_ = 256;
    } else if (y < 1536 || td_ || std::abs((dms_ << 2) - dml_) >= (dml_ >> 3)) {
        ap_ = static_cast<std::int16_t>(ap_ + ((0x200 - ap_) >> 4));
    } else {
        ap_ = static_cast<std::int16_t>(ap_ + ((-ap_) >> 4));
    }
}

std::int16_t G726Decoder::decodeCode(std::uint8_t code) {
    code &= 0x03;
    const int sezi = zeroPrediction();
    const int sez = sezi >> 1;
    const int se = (sezi + polePrediction()) >> 1;
    const int y = stepSize();
    const int dq = reconstruct((code & 2) != 0, kDqln[code], y);
    const int sr = dq < 0 ? se - (dq & 0x3FFF) : se + dq;
    const int dqsez = sr + sez - se;
    update(y, kWi[code], kFi[code], dq, sr, dqsez);
    // The signal can leave the 14-bit range; clip rather than let the sample wrap into a click.
    const int sample = sr * 4;
    return static_cast<std::int16_t>(sample > 32767 ? 32767 : (sample < -32768 ? -32768 : sample));
}

int G726Decoder::decode(const std::uint8_t* in, std::size_t n, std::int16_t* out) {
    if (in == nullptr || out == nullptr) return -1;
    for (std::size_t i = 0; i < n; ++i) {
        for (int pair = 0; pair < 4; ++pair) *out++ = decodeCode(static_cast<std::uint8_t>(in[i] >> (2 * pair)));
    }
    return static_cast<int>(8 * n);
}

}  // namespace viewer
