#include "codec/voice_kit.h"

#include <cstring>
#include <vector>

#include "bytes/little_endian.h"
#include "codec/g711.h"

namespace codec {
namespace {

int g726Bits(int16_t mode) {
  switch (mode) {
    case HI_VOICE_G726_16K: return 2;
    case HI_VOICE_G726_24K: return 3;
    case HI_VOICE_G726_32K: return 4;
    case HI_VOICE_G726_40K: return 5;
    default: return 0;
  }
}

bool knownMode(int16_t mode) {
  return mode == HI_VOICE_G711A || mode == HI_VOICE_G711U || mode == HI_VOICE_ADPCM_IMA || g726Bits(mode) != 0;
}

// Data bytes for a sample count, -1 when it does not fill whole 16-bit words.
int32_t dataBytesFor(int16_t mode, int32_t samples) {
  if (samples <= 0 || samples > HI_VOICE_MAX_FRAME_SAMPLES) return -1;
  int64_t bytes = 0;
  if (mode == HI_VOICE_G711A || mode == HI_VOICE_G711U) {
    bytes = samples;
  } else if (mode == HI_VOICE_ADPCM_IMA) {
    if (samples % 2) return -1;
    bytes = 4 + samples / 2;
  } else if (const int bits = g726Bits(mode)) {
    if ((int64_t{samples} * bits) % 16) return -1;
    bytes = int64_t{samples} * bits / 8;
  } else {
    return -1;
  }
  return bytes % 2 ? -1 : static_cast<int32_t>(bytes);
}

void putWord(uint8_t* p, uint16_t v) { bytes::store16(p, v); }
uint16_t getWord(const uint8_t* p) { return bytes::load16(p); }

void reset(HI_VOICE_STATE& st, int16_t mode) {
  st = HI_VOICE_STATE{};
  st.mode = mode;
  if (const int bits = g726Bits(mode)) (void)g726Reset(st.g726, bits);  // 2..5 from the table
}

void encodeData(HI_VOICE_STATE& st, const int16_t* pcm, int32_t n, uint8_t* data) {
  switch (st.mode) {
    case HI_VOICE_G711A: alawEncode(pcm, static_cast<size_t>(n), data); return;
    case HI_VOICE_G711U: ulawEncode(pcm, static_cast<size_t>(n), data); return;
    case HI_VOICE_ADPCM_IMA:
      putWord(data, static_cast<uint16_t>(st.ima.predictor));
      data[2] = st.ima.index;
      data[3] = 0;
      for (int32_t i = 0; i < n; i += 2) {
        const uint8_t lo = imaEncodeSample(st.ima, pcm[i]);
        const uint8_t hi = imaEncodeSample(st.ima, pcm[i + 1]);
        data[4 + i / 2] = static_cast<uint8_t>(lo | (hi << 4));
      }
      return;
    default: g726Encode(st.g726, pcm, static_cast<size_t>(n), data); return;
  }
}

void decodeData(HI_VOICE_STATE& st, const uint8_t* data, int32_t bytes, int16_t* pcm) {
  switch (st.mode) {
    case HI_VOICE_G711A: alawDecode(data, static_cast<size_t>(bytes), pcm); return;
    case HI_VOICE_G711U: ulawDecode(data, static_cast<size_t>(bytes), pcm); return;
    case HI_VOICE_ADPCM_IMA: {
      // Each frame carries the encoder's state, so a lost frame does not derail the next.
      st.ima.predictor = static_cast<int16_t>(getWord(data));
      st.ima.index = imaCheckedIndex(data[2]);
      for (int32_t i = 4; i < bytes; ++i) {
        *pcm++ = imaDecodeSample(st.ima, data[i] & 0x0F);
        *pcm++ = imaDecodeSample(st.ima, data[i] >> 4);
      }
      return;
    }
    default: g726Decode(st.g726, data, static_cast<size_t>(bytes), pcm); return;
  }
}

}  // namespace

int32_t voiceFrameSize(const uint8_t* p, int32_t available) {
  if (!p || available < HI_VOICE_HEADER_BYTES) return -1;
  const int32_t size = HI_VOICE_HEADER_BYTES + 2 * int32_t{getWord(p + 2)};
  return size <= available ? size : -1;
}

int32_t voiceEncodedFrameSize(int16_t mode, int32_t samples) {
  const int32_t data = dataBytesFor(mode, samples);
  return data < 0 ? -1 : HI_VOICE_HEADER_BYTES + data;
}

int32_t voiceDecodedSamples(int16_t mode, int32_t dataBytes) {
  if (dataBytes < 0) return -1;
  if (mode == HI_VOICE_G711A || mode == HI_VOICE_G711U) return dataBytes;
  if (mode == HI_VOICE_ADPCM_IMA) return dataBytes < 4 ? 0 : (dataBytes - 4) * 2;
  if (const int bits = g726Bits(mode)) return static_cast<int32_t>(int64_t{dataBytes} * 8 / bits);
  return -1;
}

}  // namespace codec

using namespace codec;

extern "C" int32_t HI_VOICE_EncReset(HI_VOICE_ENC_STATE* state, int16_t mode) {
  if (!state) return HI_VOICE_ERR_NULL;
  if (!knownMode(mode)) return HI_VOICE_ERR_MODE;
  reset(*state, mode);
  return 0;
}

extern "C" int32_t HI_VOICE_DecReset(HI_VOICE_DEC_STATE* state, int16_t mode) { return HI_VOICE_EncReset(state, mode); }

extern "C" int32_t HI_VOICE_EncodeFrame(HI_VOICE_ENC_STATE* state, const int16_t* pcm, int32_t samples, void* frame,
                                        int32_t capacity) {
  if (!state || !pcm || !frame) return HI_VOICE_ERR_NULL;
  if (!knownMode(state->mode)) return HI_VOICE_ERR_MODE;
  const int32_t data = dataBytesFor(state->mode, samples);
  if (data < 0) return HI_VOICE_ERR_LENGTH;
  if (capacity < HI_VOICE_HEADER_BYTES + data) return HI_VOICE_ERR_CAPACITY;
  auto* out = static_cast<uint8_t*>(frame);
  putWord(out, HI_VOICE_FRAME_FLAG);
  putWord(out + 2, static_cast<uint16_t>(data / 2));
  encodeData(*state, pcm, samples, out + HI_VOICE_HEADER_BYTES);
  return HI_VOICE_HEADER_BYTES + data;
}

extern "C" int32_t HI_VOICE_DecodeFrame(HI_VOICE_DEC_STATE* state, const void* frame, int32_t bytes, int16_t* pcm,
                                        int32_t* samples) {
  if (!state || !frame || !pcm || !samples) return HI_VOICE_ERR_NULL;
  if (!knownMode(state->mode)) return HI_VOICE_ERR_MODE;
  const auto* in = static_cast<const uint8_t*>(frame);
  const int32_t size = voiceFrameSize(in, bytes);
  if (size < 0) return HI_VOICE_ERR_SHORT;
  const int32_t data = size - HI_VOICE_HEADER_BYTES;
  if (state->mode == HI_VOICE_ADPCM_IMA && data < 4) return HI_VOICE_ERR_LENGTH;  // no room for its state
  const int32_t produced = voiceDecodedSamples(state->mode, data);
  if (produced > *samples) return HI_VOICE_ERR_CAPACITY;
  decodeData(*state, in + HI_VOICE_HEADER_BYTES, data, pcm);
  *samples = produced;
  return size;
}

extern "C" int32_t HI_VOICE_TransCodeReset(HI_VOICE_TRANS_STATE* state, int16_t fromMode, int16_t toMode) {
  if (!state) return HI_VOICE_ERR_NULL;
  if (!knownMode(fromMode) || !knownMode(toMode)) return HI_VOICE_ERR_MODE;
  reset(state->dec, fromMode);
  reset(state->enc, toMode);
  return 0;
}

extern "C" int32_t HI_VOICE_TransCodeFrame(HI_VOICE_TRANS_STATE* state, const void* in, int32_t bytes, void* out,
                                           int32_t capacity, int32_t* consumed) {
  if (!state || !in || !out) return HI_VOICE_ERR_NULL;
  if (!knownMode(state->dec.mode) || !knownMode(state->enc.mode)) return HI_VOICE_ERR_MODE;
  const int32_t size = voiceFrameSize(static_cast<const uint8_t*>(in), bytes);
  if (size < 0) return HI_VOICE_ERR_SHORT;
  const int32_t count = voiceDecodedSamples(state->dec.mode, size - HI_VOICE_HEADER_BYTES);
  if (count <= 0 || count > HI_VOICE_MAX_FRAME_SAMPLES) return HI_VOICE_ERR_LENGTH;
  std::vector<int16_t> pcm(static_cast<size_t>(count));
  int32_t got = count;
  const int32_t used = HI_VOICE_DecodeFrame(&state->dec, in, bytes, pcm.data(), &got);
  if (used < 0) return used;
  const int32_t written = HI_VOICE_EncodeFrame(&state->enc, pcm.data(), got, out, capacity);
  if (written >= 0 && consumed) *consumed = used;
  return written;
}
