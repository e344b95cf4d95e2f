#pragma once
// Stand-in for the chip vendor's voice codec kit. A voice frame is a 4-byte header, two
// little-endian 16-bit words (HI_VOICE_FRAME_FLAG, then the data length in 16-bit words),
// followed by the data: G.711 one byte a sample, G.726 packed codes (most significant first),
// IMA ADPCM a 4-byte state (predictor, step index, 0) and then 4-bit codes, low half first.
// The six functions have C linkage so that libraries carrying the kit can export them.
#include <cstdint>

#include "codec/g726.h"
#include "codec/ima_adpcm.h"

// Coder modes.
enum : int16_t {
  HI_VOICE_G711A = 1,
  HI_VOICE_G711U = 2,
  HI_VOICE_G726_16K = 4,
  HI_VOICE_G726_24K = 5,
  HI_VOICE_G726_32K = 6,
  HI_VOICE_G726_40K = 7,
  HI_VOICE_ADPCM_IMA = 35,
};

// Results: a non-negative byte count, or one of these.
enum : int32_t {
  HI_VOICE_ERR_NULL = -1,      // a pointer argument is missing
  HI_VOICE_ERR_MODE = -2,      // unknown mode, or the state was never reset
  HI_VOICE_ERR_LENGTH = -3,    // sample count not whole words, or above the frame limit
  HI_VOICE_ERR_SHORT = -4,     // the frame is longer than the bytes given
  HI_VOICE_ERR_CAPACITY = -5,  // the output does not hold the result
};

constexpr uint16_t HI_VOICE_FRAME_FLAG = 0x0100;
constexpr int32_t HI_VOICE_HEADER_BYTES = 4;
constexpr int32_t HI_VOICE_MAX_FRAME_SAMPLES = 4096;

struct HI_VOICE_STATE {
  int16_t mode;  // 0 until reset
  codec::G726State g726;
  codec::ImaState ima;
};
using HI_VOICE_ENC_STATE = HI_VOICE_STATE;
using HI_VOICE_DEC_STATE = HI_VOICE_STATE;

struct HI_VOICE_TRANS_STATE {
  HI_VOICE_DEC_STATE dec;
  HI_VOICE_ENC_STATE enc;
};

extern "C" {

// Resets an encoder for a mode; 0 or HI_VOICE_ERR_*.
[[nodiscard]] int32_t HI_VOICE_EncReset(HI_VOICE_ENC_STATE* state, int16_t mode);
// Encodes `samples` 16-bit samples into one frame at `frame` (capacity bytes there); returns
// the frame size (4 + 2 x the header's word count) or HI_VOICE_ERR_*. The count must fill
// whole words: even for G.711 and IMA ADPCM, a multiple of 8 at 16, 4 at 32, and 16 at 24
// and 40 kbit/s (160 suits every mode).
[[nodiscard]] int32_t HI_VOICE_EncodeFrame(HI_VOICE_ENC_STATE* state, const int16_t* pcm, int32_t samples, void* frame,
                                           int32_t capacity);
[[nodiscard]] int32_t HI_VOICE_DecReset(HI_VOICE_DEC_STATE* state, int16_t mode);
// Decodes the frame at the start of `frame` (`bytes` available there) into pcm; *samples holds
// the room of pcm on entry and the samples written on return. Returns the frame's size in bytes
// (what to skip to the next frame) or HI_VOICE_ERR_*.
[[nodiscard]] int32_t HI_VOICE_DecodeFrame(HI_VOICE_DEC_STATE* state, const void* frame, int32_t bytes, int16_t* pcm,
                                           int32_t* samples);
// Transcoding from one mode's frames to another's.
[[nodiscard]] int32_t HI_VOICE_TransCodeReset(HI_VOICE_TRANS_STATE* state, int16_t fromMode, int16_t toMode);
// Converts the frame at `in` (`bytes` available) into one frame at `out`; returns the output
// frame's size, or HI_VOICE_ERR_*. *consumed (when given) receives the input frame's size.
[[nodiscard]] int32_t HI_VOICE_TransCodeFrame(HI_VOICE_TRANS_STATE* state, const void* in, int32_t bytes, void* out,
                                              int32_t capacity, int32_t* consumed);

}  // extern "C"

namespace codec {

// Size of the voice frame at p when all of it lies within `available` bytes, else -1.
int32_t voiceFrameSize(const uint8_t* p, int32_t available);
// Frame size that HI_VOICE_EncodeFrame writes for a mode and sample count (-1 when invalid).
int32_t voiceEncodedFrameSize(int16_t mode, int32_t samples);
// Samples that a frame of `dataBytes` data bytes decodes to in a mode (-1 for an unknown mode).
int32_t voiceDecodedSamples(int16_t mode, int32_t dataBytes);

}  // namespace codec
