#include "audio/capture_stream.h"

#include <pulse/simple.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

#include "audio/pulse_stream.h"

namespace audio {

struct CaptureStream::Shared {
  PcmFormat format;
  uint32_t blockBytes = 0;
  uint32_t blockCount = 0;
  pa_simple* stream = nullptr;
  std::vector<uint8_t> ring;
  std::mutex mutex;
  std::condition_variable filled;
  uint64_t written = 0;  // blocks written since start
  uint64_t readPos = 0;  // next block to read
  uint64_t overruns = 0;

  ~Shared() {
    if (stream) pa_simple_free(stream);
  }
};

namespace {

void run(const std::shared_ptr<CaptureStream::Shared>& sp, const std::atomic<bool>& stop) {
  CaptureStream::Shared& s = *sp;
  const uint32_t chunk = std::min(bytesForMs(s.format, 20), s.blockBytes);
  std::vector<uint8_t> block(s.blockBytes);
  uint32_t have = 0;
  while (!stop) {
    const uint32_t n = std::min(chunk, s.blockBytes - have);
    int error = 0;
    if (pa_simple_read(s.stream, block.data() + have, n, &error) < 0) return;
    have += n;
    if (have < s.blockBytes) continue;
    have = 0;
    std::lock_guard lock(s.mutex);
    std::memcpy(&s.ring[(s.written % s.blockCount) * s.blockBytes], block.data(), s.blockBytes);
    ++s.written;
    if (s.written - s.readPos > s.blockCount) {
      s.overruns += s.written - s.readPos - s.blockCount;
      s.readPos = s.written - s.blockCount;
    }
    s.filled.notify_all();
  }
}

}  // namespace

int CaptureStream::start(const PcmFormat& format, uint32_t blockBytes, uint32_t blockCount) {
  if (shared_) return kAlreadyOpen;
  if (!format.valid()) return kBadFormat;
  if (blockBytes == 0 || blockBytes % format.blockAlign() || blockCount < 2 || blockBytes > (1u << 24) ||
      blockCount > 1024)
    return kInvalid;
  pa_simple* stream = openPulseStream(Direction::kRecord, format, 100, "capture");
  if (!stream) return kNoDevice;
  auto s = std::make_shared<Shared>();
  s->format = format;
  s->blockBytes = blockBytes;
  s->blockCount = blockCount;
  s->stream = stream;
  s->ring.resize(size_t{blockBytes} * blockCount);
  shared_ = s;
  if (!thread_.Start([s](const win::StopToken& stop) { run(s, stop.Flag()); })) {
    shared_.reset();
    return kNoMemory;
  }
  return kOk;
}

size_t CaptureStream::waitReady(int timeoutMs) {
  if (!shared_) return 0;
  std::unique_lock lock(shared_->mutex);
  shared_->filled.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                           [&] { return shared_->written > shared_->readPos; });
  return static_cast<size_t>(shared_->written - shared_->readPos) * shared_->blockBytes;
}

size_t CaptureStream::read(uint8_t* out, size_t maxBytes) {
  if (!shared_ || !out) return 0;
  std::lock_guard lock(shared_->mutex);
  Shared& s = *shared_;
  size_t copied = 0;
  while (s.readPos < s.written && copied + s.blockBytes <= maxBytes) {
    std::memcpy(out + copied, &s.ring[(s.readPos % s.blockCount) * s.blockBytes], s.blockBytes);
    copied += s.blockBytes;
    ++s.readPos;
  }
  return copied;
}

uint64_t CaptureStream::overruns() const {
  if (!shared_) return 0;
  std::lock_guard lock(shared_->mutex);
  return shared_->overruns;
}

int CaptureStream::stop() {
  if (!shared_) return kNotOpen;
  thread_.Stop(std::chrono::milliseconds(3000));
  shared_.reset();
  return kOk;
}

}  // namespace audio
