#include "wave_in_capture.h"

#include <array>
#include <cstring>
#include <vector>

namespace sendaudio {

struct CWaveInCapture::Ring {
  std::array<std::array<std::int16_t, kBufferBytes / 2>, kRingBuffers> buffers{};
  std::atomic<int> count{0};  // filled buffers; written by both sides
  int writeIndex = 0;         // the device thread's alone
  int readIndex = 0;          // the consumer's alone
  std::atomic<bool> stopping{false};
  std::atomic<std::uint64_t> dropped{0};
  std::array<std::vector<std::uint8_t>, kQueuedBlocks> storage;
  std::array<audio::WaveBlock, kQueuedBlocks> blocks{};
};

CWaveInCapture::CWaveInCapture(std::shared_ptr<CaptureSignal> signal) : signal_(std::move(signal)) {}

CWaveInCapture::~CWaveInCapture() { Stop(); }

int CWaveInCapture::Open(int rateHz) {
  if (ring_) return audio::kAlreadyOpen;
  auto ring = std::make_shared<Ring>();
  auto signal = signal_;
  audio::WaveIn* device = &device_;
  // The callback holds the ring and the signal: a device thread that outlives its stop never
  // writes into freed buffers.
  const int r = device_.open({static_cast<uint32_t>(rateHz), 1, 16}, [ring, signal, device](audio::WaveBlock& b) {
    if (ring->stopping.load(std::memory_order_acquire)) return;
    if (b.bytesRecorded == kBufferBytes) {
      if (ring->count.load(std::memory_order_acquire) < kRingBuffers) {
        std::memcpy(ring->buffers[ring->writeIndex].data(), b.data, kBufferBytes);
        ring->writeIndex = (ring->writeIndex + 1) % kRingBuffers;
        ring->count.fetch_add(1, std::memory_order_release);
        signal->Notify();
      } else {
        ring->dropped.fetch_add(1, std::memory_order_relaxed);
      }
    }
    (void)device->addBuffer(&b);  // refused only once the device is closed or lost: the block rests
  });
  if (r != audio::kOk) return r;
  for (int i = 0; i < kQueuedBlocks; ++i) {
    ring->storage[i].resize(kBufferBytes);
    ring->blocks[i].data = ring->storage[i].data();
    ring->blocks[i].length = kBufferBytes;
    if (const int added = device_.addBuffer(&ring->blocks[i]); added != audio::kOk) {
      (void)device_.close();  // just opened: closes
      return added;
    }
  }
  ring_ = ring;
  rate_ = rateHz;
  return device_.start();
}

void CWaveInCapture::Stop() {
  if (!ring_) return;
  ring_->stopping.store(true, std::memory_order_release);
  // Both fail only on a device that is not open (its open failed): nothing to stop then.
  (void)device_.reset();
  (void)device_.close();
}

const std::int16_t* CWaveInCapture::Filled() const {
  if (!ring_ || ring_->count.load(std::memory_order_acquire) == 0) return nullptr;
  return ring_->buffers[ring_->readIndex].data();
}

void CWaveInCapture::Release() {
  if (!ring_ || ring_->count.load(std::memory_order_acquire) == 0) return;
  ring_->readIndex = (ring_->readIndex + 1) % kRingBuffers;
  ring_->count.fetch_sub(1, std::memory_order_release);
}

std::uint64_t CWaveInCapture::Dropped() const { return ring_ ? ring_->dropped.load() : 0; }

}  // namespace sendaudio
