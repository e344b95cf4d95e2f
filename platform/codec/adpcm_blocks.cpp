#include "codec/adpcm_blocks.h"

#include <algorithm>

#include "bytes/little_endian.h"
#include "codec/ima_adpcm.h"

namespace codec {

namespace {
std::int16_t le16(const std::uint8_t* p) { return std::int16_t(bytes::load16(p)); }
std::int16_t clamp16(int v) { return std::int16_t(std::clamp(v, -32768, 32767)); }

const int kAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
const int kCoef[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};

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
  ImaState st[2]{};
  for (int c = 0; c < channels; ++c) {
    st[c].predictor = le16(block + 4 * c);
    st[c].index = imaCheckedIndex(block[4 * c + 2]);
    st[c].product = ImaStepProduct::Exact;
    out[c] = st[c].predictor;
  }
  const std::uint8_t* p = block + 4 * channels;
  // Groups of four bytes (eight codes, low half first) per channel in turn.
  for (int group = 0; group < (perChannel - 1) / 8; ++group) {
    for (int c = 0; c < channels; ++c) {
      for (int i = 0; i < 8; ++i) {
        const std::uint8_t byte = p[i / 2];
        const std::uint8_t code = (i % 2) ? byte >> 4 : byte & 0x0F;
        out[std::size_t(1 + group * 8 + i) * std::size_t(channels) + std::size_t(c)] = imaDecodeSample(st[c], code);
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

}  // namespace codec
