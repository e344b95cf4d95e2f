#include "audio/wave_in.h"

#include <pulse/simple.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "audio/pulse_stream.h"

namespace audio {

struct WaveIn::Shared {
  PcmFormat format;
  DataCallback filled;
  pa_simple* stream = nullptr;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<WaveBlock*> queue;  // the front one is being filled
  bool started = false;
  bool broken = false;
  uint64_t cutsAsked = 0;  // stop and reset requests
  uint64_t cutsDone = 0;
  bool cutReturnsAll = false;

  ~Shared() {
    if (stream) pa_simple_free(stream);
  }
};

namespace {

constexpr unsigned kChunkMs = 20;

void handBack(WaveIn::Shared& s, WaveBlock* b) {
  {
    std::lock_guard lock(s.mutex);
    b->flags = (b->flags & ~kBlockQueued) | kBlockDone;
  }
  if (s.filled) s.filled(*b);
}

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
      s.changed.wait_for(lock, std::chrono::milliseconds(kChunkMs), [&] {
        return (s.started && !s.queue.empty()) || s.cutsAsked != s.cutsDone || stop;
      });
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
    for (WaveBlock* b : giveBack) handBack(s, b);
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
    if (full) handBack(s, filling);
  }
}

}  // namespace

int WaveIn::open(const PcmFormat& format, DataCallback filled) {
  if (shared_) return kAlreadyOpen;
  if (!format.valid()) return kBadFormat;
  pa_simple* stream = openPulseStream(Direction::kRecord, format, 100, "wave in");
  if (!stream) return kNoDevice;
  auto s = std::make_shared<Shared>();
  s->format = format;
  s->filled = std::move(filled);
  s->stream = stream;
  shared_ = s;
  if (!thread_.Start([s](const win::StopToken& stop) { run(s, stop.Flag()); })) {
    shared_.reset();
    return kNoMemory;
  }
  return kOk;
}

int WaveIn::addBuffer(WaveBlock* block) {
  if (!shared_) return kNotOpen;
  if (!block || !block->data || block->length == 0) return kInvalid;
  if (block->length % shared_->format.blockAlign()) return kInvalid;
  std::lock_guard lock(shared_->mutex);  // the device thread changes the flags under it
  if (block->flags & kBlockQueued) return kInvalid;
  if (shared_->broken) return kNoDevice;
  block->flags = kBlockQueued;
  block->bytesRecorded = 0;
  shared_->queue.push_back(block);
  shared_->changed.notify_all();
  return kOk;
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
  const uint64_t ticket = ++shared_->cutsAsked;
  shared_->changed.notify_all();
  if (!thread_.OnWorkerThread()) {
    shared_->changed.wait_for(lock, std::chrono::milliseconds(1000), [&] { return shared_->cutsDone >= ticket; });
  }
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
