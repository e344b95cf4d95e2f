#include "netsource/filter/adpcm_blocks.h"

#include <algorithm>

#include "codec/ima_adpcm.h"

namespace zpt {

namespace {
std::int16_t le16(const std::uint8_t* p) { return std::int16_t(std::uint16_t(p[0] | p[1] << 8)); }
std::int16_t clamp16(int v) { return std::int16_t(std::clamp(v, -32768, 32767)); }

const int kAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
const int kCoef[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};

const int kImaSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
const int kImaIndex[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// The exact form of the step product ((2 x magnitude + 1) x step / 8), as the WAV decoders use.
std::int16_t imaNext(codec::ImaState& st, std::uint8_t code) {
    const int step = kImaSteps[st.index];
    const int diff = ((2 * (code & 7) + 1) * step) >> 3;
    const int value = (code & 8) ? st.predictor - diff : st.predictor + diff;
    st.predictor = clamp16(value);
    st.index = std::uint8_t(std::clamp(int(st.index) + kImaIndex[code & 7], 0, 88));
    return st.predictor;
}

struct MsChannel {
    int coef1, coef2, delta, sample1, sample2;
    std::int16_t next(int nibble) {
        const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
        const int predicted = (sample1 * coef1 + sample2 * coef2) / 256;
        const std::int16_t s = clamp16(predicted + signedNibble * delta);
        sample2 = sample1;
        sample1 = s;
        delta = std::max(16, (kAdapt[nibble] * delta) >> 8);
        delta = std::min(delta, 0x7FFFFFFF / 768);  // garbage blocks must not overflow
        return s;
    }
};
}  // namespace

int imaSamplesPerBlock(int channels) {
    if (channels != 1 && channels != 2) return 0;
    return int((kAdpcmBlock - 4 * std::size_t(channels)) * 2 / std::size_t(channels)) + 1;
}

int msSamplesPerBlock(int channels) {
    if (channels != 1 && channels != 2) return 0;
    return int((kAdpcmBlock - 7 * std::size_t(channels)) * 2 / std::size_t(channels)) + 2;
}

std::size_t decodeImaBlock(const std::uint8_t* block, int channels, std::int16_t* out, std::size_t room) {
    const int perChannel = imaSamplesPerBlock(channels);
    const std::size_t total = std::size_t(perChannel) * std::size_t(channels);
    if (perChannel == 0 || total > room) return 0;
    codec::ImaState st[2]{};
    for (int c = 0; c < channels; ++c) {
        st[c].predictor = le16(block + 4 * c);
        st[c].index = codec::imaCheckedIndex(block[4 * c + 2]);
        out[c] = st[c].predictor;
    }
    const std::uint8_t* p = block + 4 * channels;
    // Groups of four bytes (eight codes, low half first) per channel in turn.
    for (int group = 0; group < (perChannel - 1) / 8; ++group) {
        for (int c = 0; c < channels; ++c) {
            for (int i = 0; i < 8; ++i) {
                const std::uint8_t byte = p[i / 2];
                const std::uint8_t code = (i % 2) ? byte >> 4 : byte & 0x0F;
                out[std::size_t(1 + group * 8 + i) * std::size_t(channels) + std::size_t(c)] =
                    imaNext(st[c], code);
            }
            p += 4;
        }
    }
    return total;
}

std::size_t decodeMsBlock(const std::uint8_t* block, int channels, std::int16_t* out, std::size_t room) {
    const int perChannel = msSamplesPerBlock(channels);
    const std::size_t total = std::size_t(perChannel) * std::size_t(channels);
    if (perChannel == 0 || total > room) return 0;
    MsChannel ch[2]{};
    const std::uint8_t* p = block;
    for (int c = 0; c < channels; ++c) {
        const int predictor = p[c] < 7 ? p[c] : 0;
        ch[c].coef1 = kCoef[predictor][0];
        ch[c].coef2 = kCoef[predictor][1];
    }
    p += channels;
    for (int c = 0; c < channels; ++c) ch[c].delta = le16(p + 2 * c);
    p += 2 * channels;
    for (int c = 0; c < channels; ++c) ch[c].sample1 = le16(p + 2 * c);
    p += 2 * channels;
    for (int c = 0; c < channels; ++c) ch[c].sample2 = le16(p + 2 * c);
    p += 2 * channels;
    std::size_t n = 0;
    for (int c = 0; c < channels; ++c) out[n++] = std::int16_t(ch[c].sample2);
    for (int c = 0; c < channels; ++c) out[n++] = std::int16_t(ch[c].sample1);
    int c = 0;
    while (n < total) {
        const std::uint8_t byte = *p++;
        out[n++] = ch[c].next(byte >> 4);
        c = (c + 1) % channels;
        if (n < total) {
            out[n++] = ch[c].next(byte & 0x0F);
            c = (c + 1) % channels;
        }
    }
    return total;
}

}  // namespace zpt
