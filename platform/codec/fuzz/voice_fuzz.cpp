// Feeds arbitrary bytes to the voice decoders as a run of frames, in every mode.
#include <cstddef>
#include <cstdint>

#include "codec/voice_kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const int16_t modes[] = {HI_VOICE_G711A,    HI_VOICE_G711U,    HI_VOICE_G726_16K, HI_VOICE_G726_24K,
                                  HI_VOICE_G726_32K, HI_VOICE_G726_40K, HI_VOICE_ADPCM_IMA};
  const int16_t mode = modes[data[0] % 7];
  HI_VOICE_DEC_STATE dec;
  HI_VOICE_TRANS_STATE trans;
  // Modes from the kit's own table: the resets cannot refuse them.
  (void)HI_VOICE_DecReset(&dec, mode);
  (void)HI_VOICE_TransCodeReset(&trans, mode, modes[(data[0] / 7) % 7]);
  const uint8_t* p = data + 1;
  int32_t left = static_cast<int32_t>(size > 1 << 20 ? 1 << 20 : size - 1);
  static int16_t pcm[70000];
  static uint8_t out[70000];
  while (left > 0) {
    int32_t samples = data[0] & 0x80 ? 160 : static_cast<int32_t>(sizeof pcm / sizeof pcm[0]);
    const int32_t used = HI_VOICE_DecodeFrame(&dec, p, left, pcm, &samples);
    int32_t consumed = 0;
    (void)HI_VOICE_TransCodeFrame(&trans, p, left, out, sizeof out,
                                  &consumed);  // any answer will do: it must not crash
    if (used <= 0) break;
    p += used;
    left -= used;
  }
  return 0;
}
