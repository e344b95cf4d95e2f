#pragma once
// CWaveInCapture: the voice path's microphone. The wave-in device fills several queued blocks in
// turn; its callback only copies each full block into a ring of ten buffers (one producer, the
// device thread; one consumer, the voice thread; the counters are atomic) and wakes the consumer.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "audio/wave_in.h"

namespace sendaudio {

// Wakes the voice thread when any of its captures has a buffer.
struct CaptureSignal {
  std::mutex mutex;
  std::condition_variable filled;
  std::uint64_t ticks = 0;
  void Notify() {
    {
      std::lock_guard lock(mutex);
      ++ticks;
    }
    filled.notify_all();
  }
};

class CWaveInCapture {
 public:
  static constexpr int kRingBuffers = 10;
  static constexpr std::uint32_t kBufferBytes = 3840;  // 12 frames of 160 samples
  static constexpr int kQueuedBlocks = 4;

  explicit CWaveInCapture(std::shared_ptr<CaptureSignal> signal);
  ~CWaveInCapture();  // stops the device when open
  CWaveInCapture(const CWaveInCapture&) = delete;
  CWaveInCapture& operator=(const CWaveInCapture&) = delete;

  // PCM mono 16 bits at rateHz on the default wave-in device, recording at once; 0 or the
  // audio layer's error.
  int Open(int rateHz);
  int Rate() const { return rate_; }
  // Stops recording: no block is taken any more, the device hands back its blocks, closes.
  void Stop();

  // Consumer side. The buffer at the read index when one is filled, else null; Release moves on.
  const std::int16_t* Filled() const;
  void Release();
  // Buffers lost because the consumer was behind.
  std::uint64_t Dropped() const;

  struct Ring;

 private:
  std::shared_ptr<CaptureSignal> signal_;
  std::shared_ptr<Ring> ring_;
  audio::WaveIn device_;
  int rate_ = 0;
};

}  // namespace sendaudio
