#include "audio/wave_in.h"

#include <pulse/simple.h>

#include <algorithm>
#include <mutex>

#include "audio/pulse_stream.h"
#include "audio/wave_device.h"

namespace audio {

struct WaveIn::Shared : WaveDeviceState {
  bool started = false;
  uint64_t cutsAsked = 0;  // stop and reset requests
  uint64_t cutsDone = 0;
  bool cutReturnsAll = false;
};

namespace {

constexpr unsigned kChunkMs = 20;

void run(const std::shared_ptr<WaveIn::Shared>& sp, const std::atomic<bool>& stop) {
  WaveIn::Shared& s = *sp;
  bool wasStarted = false;
  const uint32_t chunk = bytesForMs(s.format, kChunkMs);
  while (!stop) {
    std::deque<WaveBlock*> giveBack;
    WaveBlock* filling = nullptr;
    bool cut = false;
    uint64_t cuts = 0;
    {
      std::unique_lock lock(s.mutex);
      s.changed.wait_for(lock, std::chrono::milliseconds(kChunkMs),
                         [&] { return (s.started && !s.queue.empty()) || s.cutsAsked != s.cutsDone || stop; });
      cuts = s.cutsAsked;
      if (s.cutsAsked != s.cutsDone) {
        cut = true;
        if (s.cutReturnsAll) {
          giveBack.swap(s.queue);
        } else if (!s.queue.empty() && s.queue.front()->bytesRecorded > 0) {
          giveBack.push_back(s.queue.front());  // the partly filled block comes back
          s.queue.pop_front();
        }
      } else if (s.started && !s.queue.empty() && !s.broken) {
        filling = s.queue.front();
      }
      if (s.started && !wasStarted) {
        int error = 0;
        pa_simple_flush(s.stream, &error);  // start with fresh sound, not what waited in the server
      }
      wasStarted = s.started;
    }
    for (WaveBlock* b : giveBack) s.handBack(b);
    if (cut) {
      std::lock_guard lock(s.mutex);
      s.cutsDone = cuts;
      s.changed.notify_all();
      continue;
    }
    if (!filling) continue;
    const uint32_t n = std::min(chunk, filling->length - filling->bytesRecorded);
    int error = 0;
    if (pa_simple_read(s.stream, filling->data + filling->bytesRecorded, n, &error) < 0) {
      std::lock_guard lock(s.mutex);
      s.broken = true;
      continue;
    }
    bool full = false;
    {
      std::lock_guard lock(s.mutex);
      if (s.queue.empty() || s.queue.front() != filling) continue;
      filling->bytesRecorded += n;
      full = filling->bytesRecorded >= filling->length;
      if (full) s.queue.pop_front();
    }
    if (full) s.handBack(filling);
  }
}

}  // namespace

int WaveIn::open(const PcmFormat& format, DataCallback filled) {
  return openWaveDevice(shared_, thread_, Direction::kRecord, format, 100, "wave in", std::move(filled), run);
}

int WaveIn::addBuffer(WaveBlock* block) {
  if (!shared_) return kNotOpen;
  return shared_->enqueue(block, true);
}

int WaveIn::start() {
  if (!shared_) return kNotOpen;
  std::lock_guard lock(shared_->mutex);
  shared_->started = true;
  shared_->changed.notify_all();
  return kOk;
}

int WaveIn::changeState(bool started, bool returnAll) {
  if (!shared_) return kNotOpen;
  std::unique_lock lock(shared_->mutex);
  shared_->started = started;
  shared_->cutReturnsAll = returnAll;
  shared_->awaitDevice(lock, thread_, shared_->cutsDone, ++shared_->cutsAsked);
  return kOk;
}

int WaveIn::stop() { return changeState(false, false); }
int WaveIn::reset() { return changeState(false, true); }

int WaveIn::close() {
  if (!shared_) return kNotOpen;
  thread_.Stop(std::chrono::milliseconds(3000));
  shared_.reset();
  return kOk;
}

}  // namespace audio
