#pragma once
// Wave input (the waveIn idea): the caller adds empty blocks; once started, the device fills
// them in order and hands each back through the callback (on the device thread, which may add
// the block again). Stop hands back the block being filled with what it holds; reset hands
// back all of them.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "audio/pcm_format.h"
#include "audio/result.h"
#include "audio/wave_block.h"
#include "win/worker.h"

namespace audio {

class WaveIn {
 public:
  using DataCallback = std::function<void(WaveBlock&)>;

  WaveIn() = default;
  ~WaveIn() { (void)close(); }  // not open: nothing to close
  WaveIn(const WaveIn&) = delete;
  WaveIn& operator=(const WaveIn&) = delete;

  [[nodiscard]] int open(const PcmFormat& format, DataCallback filled);
  // Queues an empty block (data and length set, length whole frames).
  [[nodiscard]] int addBuffer(WaveBlock* block);
  [[nodiscard]] int start();
  [[nodiscard]] int stop();
  [[nodiscard]] int reset();
  [[nodiscard]] int close();
  bool isOpen() const { return shared_ != nullptr; }

  struct Shared;

 private:
  [[nodiscard]] int changeState(bool started, bool returnAll);
  std::shared_ptr<Shared> shared_;
  win::Worker thread_{"zpt-wave-in"};
};

}  // namespace audio
