// Arbitrary bytes as a WAVE file image.
#include <cstddef>
#include <cstdint>

#include "audio/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  audio::WavSound sound;
  if (audio::parseWav(data, size, sound) && sound.samples.size() % sound.format.blockAlign() != 0) __builtin_trap();
  return 0;
}
