#pragma once
// One buffer handed to a wave device (the WAVEHDR idea): the caller owns the memory and
// keeps it alive until the device hands the block back through its callback.
#include <cstdint>

namespace audio {

struct WaveBlock {
  uint8_t* data = nullptr;
  uint32_t length = 0;         // bytes to play, or the room for recording
  uint32_t bytesRecorded = 0;  // input: bytes filled
  uint32_t flags = 0;          // kBlockQueued while the device holds it, kBlockDone after
  void* user = nullptr;
};

constexpr uint32_t kBlockQueued = 0x1;
constexpr uint32_t kBlockDone = 0x2;

}  // namespace audio
