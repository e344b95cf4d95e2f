#pragma once
// What wave input and output share: the state both the caller's thread and the device thread
// use, opening the stream with its thread, queueing a block and waiting for the device thread.
#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "audio/pcm_format.h"
#include "audio/pulse_stream.h"
#include "audio/result.h"
#include "audio/wave_block.h"
#include "win/worker.h"

namespace audio {

struct WaveDeviceState {
  PcmFormat format;
  std::function<void(WaveBlock&)> handBackTo;  // the caller's callback, on the device thread
  pa_simple* stream = nullptr;
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::deque<WaveBlock*> queue;  // the front one is the device's
  bool broken = false;           // the server went away

  WaveDeviceState() = default;
  WaveDeviceState(const WaveDeviceState&) = delete;
  WaveDeviceState& operator=(const WaveDeviceState&) = delete;
  ~WaveDeviceState() {
    if (stream) pa_simple_free(stream);
  }

  // Marks the block done and gives it to the callback (outside the lock).
  void handBack(WaveBlock* b) {
    {
      std::lock_guard lock(mutex);
      b->flags = (b->flags & ~kBlockQueued) | kBlockDone;
    }
    if (handBackTo) handBackTo(*b);
  }

  // Queues a block holding whole frames that is not queued already; kOk or the reason.
  int enqueue(WaveBlock* block, bool forRecording) {
    if (!block || !block->data || block->length == 0) return kInvalid;
    if (block->length % format.blockAlign()) return kInvalid;
    std::lock_guard lock(mutex);  // the device thread changes the flags under it
    if (block->flags & kBlockQueued) return kInvalid;
    if (broken) return kNoDevice;
    block->flags = kBlockQueued;
    if (forRecording) block->bytesRecorded = 0;
    queue.push_back(block);
    changed.notify_all();
    return kOk;
  }

  // After a request numbered `ticket` (made under `lock`): wakes the device thread and waits,
  // bounded, until `done` reaches the ticket. The device thread itself does not wait.
  void awaitDevice(std::unique_lock<std::mutex>& lock, const win::Worker& thread, const uint64_t& done,
                   uint64_t ticket) {
    changed.notify_all();
    if (thread.OnWorkerThread()) return;
    changed.wait_for(lock, std::chrono::milliseconds(1000), [&] { return done >= ticket; });
  }
};

// Opens the stream and starts `thread` running `run` on a new state; kOk, or the reason with
// `shared` left empty.
template <class State>
int openWaveDevice(std::shared_ptr<State>& shared, win::Worker& thread, Direction direction, const PcmFormat& format,
                   unsigned latencyMs, const char* name, std::function<void(WaveBlock&)> handBackTo,
                   void (*run)(const std::shared_ptr<State>&, const std::atomic<bool>&)) {
  if (shared) return kAlreadyOpen;
  if (!format.valid()) return kBadFormat;
  pa_simple* stream = openPulseStream(direction, format, latencyMs, name);
  if (!stream) return kNoDevice;
  auto s = std::make_shared<State>();
  s->format = format;
  s->handBackTo = std::move(handBackTo);
  s->stream = stream;
  shared = s;
  if (!thread.Start([s, run](const win::StopToken& stop) { run(s, stop.Flag()); })) {
    shared.reset();
    return kNoMemory;
  }
  return kOk;
}

}  // namespace audio
