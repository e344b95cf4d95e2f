#pragma once
// Wave output (the waveOut idea): blocks are queued to the device and come back through the
// done callback, in order, once their sound has gone to the server. The callback runs on the
// device thread and may queue further blocks.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "audio/pcm_format.h"
#include "audio/result.h"
#include "audio/wave_block.h"
#include "win/worker.h"

namespace audio {

class WaveOut {
 public:
  using DoneCallback = std::function<void(WaveBlock&)>;

  WaveOut() = default;
  ~WaveOut() { (void)close(); }  // not open: nothing to close
  WaveOut(const WaveOut&) = delete;
  WaveOut& operator=(const WaveOut&) = delete;

  // Whether a device would take the format (the format query): kOk, kBadFormat or kNoDevice.
  [[nodiscard]] static int query(const PcmFormat& format);
  [[nodiscard]] int open(const PcmFormat& format, DoneCallback done);
  // Queues a block (data and length set); kInvalid for an empty or already queued block.
  [[nodiscard]] int write(WaveBlock* block);
  // Stops the sound at once; every block not yet played comes back through the callback.
  [[nodiscard]] int reset();
  // Volume per channel, 0 (silent) to 0xFFFF (full), as the low and high word.
  [[nodiscard]] int setVolume(uint32_t volume);
  uint32_t volume() const;
  // Waits (bounded) for the device thread, then closes; blocks still queued are dropped.
  [[nodiscard]] int close();
  bool isOpen() const { return shared_ != nullptr; }
  // Blocks queued and not yet handed back.
  size_t queued() const;
  // Bytes heard so far (written to the server less what it still holds): the device clock.
  uint64_t playedBytes() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  win::Worker thread_{"zpt-wave-out"};
};

}  // namespace audio
