#include "audio/wave_out.h"

#include <chrono>

#include <pulse/simple.h>

#include <condition_variable>
#include <cstring>
#include <thread>
#include <vector>

#include "audio/pulse_stream.h"
#include "audio/sound_server.h"
#include "audio/wave_device.h"
#include "bytes/little_endian.h"

namespace audio {

struct WaveOut::Shared : WaveDeviceState {
  std::atomic<uint32_t> volume{0xFFFFFFFF};
  uint64_t writtenBytes = 0;                          // device thread only
  std::chrono::steady_clock::time_point lastWrite{};  // device thread only
  std::atomic<uint64_t> playedBytes{0};
  uint64_t resetsAsked = 0;
  uint64_t resetsDone = 0;
};

namespace {

constexpr unsigned kLatencyMs = 100;
constexpr unsigned kChunkMs = 20;

// Scales one chunk by the channel volumes (low word left or mono, high word right).
void applyVolume(uint8_t* p, uint32_t bytes, const PcmFormat& f, uint32_t volume) {
  if (volume == 0xFFFFFFFF) return;
  const int64_t gain[2] = {volume & 0xFFFF, volume >> 16};
  if (f.bitsPerSample == 8) {
    for (uint32_t i = 0; i < bytes; ++i) {
      const int64_t s = int64_t{p[i]} - 128;
      p[i] = static_cast<uint8_t>(s * gain[f.channels == 2 ? i % 2 : 0] / 0xFFFF + 128);
    }
    return;
  }
  for (uint32_t i = 0; i + 1 < bytes; i += 2) {
    const int64_t s = static_cast<int16_t>(bytes::load16(p + i));
    const int64_t v = s * gain[f.channels == 2 ? (i / 2) % 2 : 0] / 0xFFFF;
    bytes::store16(p + i, static_cast<uint16_t>(v));
  }
}

// The server's own latency tells how much of what was written is still to be heard.
void updatePlayed(WaveOut::Shared& s) {
  int error = 0;
  const pa_usec_t latency = pa_simple_get_latency(s.stream, &error);
  const uint64_t held = latency == static_cast<pa_usec_t>(-1) ? 0 : latency * s.format.bytesPerSecond() / 1000000;
  const uint64_t played = s.writtenBytes > held ? s.writtenBytes - held : 0;
  if (played > s.playedBytes.load()) s.playedBytes = played;
}

// Plays one block chunk by chunk; false when a reset or stop cut it short.
bool playBlock(WaveOut::Shared& s, WaveBlock* b, uint64_t resetsSeen, const std::atomic<bool>& stop) {
  const uint32_t chunk = bytesForMs(s.format, kChunkMs);
  std::vector<uint8_t> buf(chunk);
  for (uint32_t at = 0; at < b->length; at += chunk) {
    {
      std::lock_guard lock(s.mutex);
      if (s.resetsAsked != resetsSeen || s.broken) return false;
    }
    if (stop) return false;
    const uint32_t n = std::min(chunk, b->length - at);
    std::memcpy(buf.data(), b->data + at, n);
    applyVolume(buf.data(), n, s.format, s.volume.load());
    int error = 0;
    if (pa_simple_write(s.stream, buf.data(), n, &error) < 0) {
      std::lock_guard lock(s.mutex);
      s.broken = true;
      return false;
    }
    s.writtenBytes += n;
    s.lastWrite = std::chrono::steady_clock::now();
    updatePlayed(s);
  }
  return true;
}

void run(const std::shared_ptr<WaveOut::Shared>& sp, const std::atomic<bool>& stop) {
  WaveOut::Shared& s = *sp;
  bool drain = true;
  while (!stop) {
    std::deque<WaveBlock*> giveBack;
    WaveBlock* playing = nullptr;
    uint64_t resets = 0;
    bool flush = false;
    {
      std::unique_lock lock(s.mutex);
      s.changed.wait_for(lock, std::chrono::milliseconds(kChunkMs),
                         [&] { return !s.queue.empty() || s.resetsAsked != s.resetsDone || stop; });
      if (s.resetsAsked != s.resetsDone || s.broken) {
        giveBack.swap(s.queue);
        flush = s.resetsAsked != s.resetsDone;
      } else if (!s.queue.empty()) {
        playing = s.queue.front();
      }
      resets = s.resetsAsked;
    }
    if (flush) {
      int error = 0;
      pa_simple_flush(s.stream, &error);
      drain = false;
    }
    for (WaveBlock* b : giveBack) s.handBack(b);
    if (flush) {
      std::lock_guard lock(s.mutex);
      s.resetsDone = resets;
      s.changed.notify_all();
    }
    if (!playing) {
      // Nothing to write: the device clock still moves on as the server plays what it holds. A
      // tail shorter than the server's pre-buffer would wait there for more; once no more came
      // for a while it is played out.
      if (!s.broken && s.playedBytes.load() < s.writtenBytes) {
        updatePlayed(s);
        if (std::chrono::steady_clock::now() - s.lastWrite >= std::chrono::milliseconds(2 * kChunkMs)) {
          int error = 0;
          pa_simple_drain(s.stream, &error);
          s.playedBytes = s.writtenBytes;
        }
      }
      continue;
    }
    drain = true;
    if (!playBlock(s, playing, resets, stop)) continue;
    {
      std::lock_guard lock(s.mutex);
      if (s.queue.empty() || s.queue.front() != playing) continue;  // a reset took it back
      s.queue.pop_front();
    }
    s.handBack(playing);
  }
  if (drain && !s.broken) {
    int error = 0;
    pa_simple_drain(s.stream, &error);  // let the last blocks be heard before closing
    s.playedBytes = s.writtenBytes;
  }
}

}  // namespace

int WaveOut::query(const PcmFormat& format) {
  if (!format.valid()) return kBadFormat;
  return outputDeviceCount() > 0 ? kOk : kNoDevice;
}

int WaveOut::open(const PcmFormat& format, DoneCallback done) {
  return openWaveDevice(shared_, thread_, Direction::kPlayback, format, kLatencyMs, "wave out", std::move(done), run);
}

int WaveOut::write(WaveBlock* block) {
  if (!shared_) return kNotOpen;
  return shared_->enqueue(block, false);
}

int WaveOut::reset() {
  if (!shared_) return kNotOpen;
  std::unique_lock lock(shared_->mutex);
  shared_->awaitDevice(lock, thread_, shared_->resetsDone, ++shared_->resetsAsked);
  return kOk;
}

int WaveOut::setVolume(uint32_t volume) {
  if (!shared_) return kNotOpen;
  shared_->volume = volume;
  return kOk;
}

uint32_t WaveOut::volume() const { return shared_ ? shared_->volume.load() : 0xFFFFFFFF; }

size_t WaveOut::queued() const {
  if (!shared_) return 0;
  std::lock_guard lock(shared_->mutex);
  return shared_->queue.size();
}

uint64_t WaveOut::playedBytes() const { return shared_ ? shared_->playedBytes.load() : 0; }

int WaveOut::close() {
  if (!shared_) return kNotOpen;
  thread_.Stop(std::chrono::milliseconds(3000));
  shared_.reset();
  return kOk;
}

}  // namespace audio
