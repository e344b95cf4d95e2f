#include "netsource/pipeline/audio_buffer_queue.h"

#include <chrono>
#include <thread>

namespace pipeline {

AudioBufferQueue::AudioBufferQueue(std::size_t buffers, std::size_t nodes)
    : bufferCount_(buffers),
      nodeCount_(nodes),
      buffers_(std::make_unique<AudioBuffer[]>(buffers)),
      queue_(std::make_unique<AudioBuffer*[]>(nodes)),
      out_(std::make_unique<bool[]>(buffers)) {}

AudioBuffer* AudioBufferQueue::getFreeBuffer() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::size_t i = 0; i < bufferCount_; ++i) {
    if (!buffers_[i].inUse) {
      buffers_[i].inUse = true;
      out_[i] = true;
      return &buffers_[i];
    }
  }
  return nullptr;
}

bool AudioBufferQueue::put(AudioBuffer* buffer) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (count_ >= nodeCount_) return false;
  queue_[(head_ + count_) % nodeCount_] = buffer;
  ++count_;
  out_[static_cast<std::size_t>(buffer - buffers_.get())] = false;
  if (startState_ == kStarting && count_ > 2) startState_ = kDelivering;
  return true;
}

AudioBuffer* AudioBufferQueue::popOldest() {
  AudioBuffer* b = queue_[head_];
  head_ = (head_ + 1) % nodeCount_;
  --count_;
  out_[static_cast<std::size_t>(b - buffers_.get())] = true;
  return b;
}

void AudioBufferQueue::giveBack(AudioBuffer* buffer) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t i = static_cast<std::size_t>(buffer - buffers_.get());
  if (i >= bufferCount_) return;
  out_[i] = false;
  buffer->inUse = false;
}

void AudioBufferQueue::resetLocked() {
  for (std::size_t i = 0; i < bufferCount_; ++i) {
    if (out_[i]) continue;
    buffers_[i] = AudioBuffer{};
  }
  count_ = 0;
  head_ = 0;
  startState_ = kStarting;
}

void AudioBufferQueue::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  resetLocked();
}

std::size_t AudioBufferQueue::queued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

int AudioBufferQueue::startState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return startState_;
}

bool AudioPinQueue::put(AudioBuffer* buffer) {
  if (queued() > 9) std::this_thread::sleep_for(std::chrono::milliseconds(40));
  return AudioBufferQueue::put(buffer);
}

AudioBuffer* AudioPinQueue::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (count_ == 0 || startState_ == kStarting) return nullptr;
  return popOldest();
}

int RecordAudioQueue::take(AudioBuffer*& buffer) {
  buffer = nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  if (count_ == 0) return kEmpty;
  if (startState_ == kStarting) return kWaiting;
  if (endLimit_ != 0 && oldest()->seconds >= endLimit_) {
    resetLocked();
    endLimit_ = 0;
    return kEndReached;
  }
  buffer = popOldest();
  return kTaken;
}

void RecordAudioQueue::setEndLimit(std::uint32_t seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  endLimit_ = seconds;
}

void RecordAudioQueue::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  resetLocked();
  endLimit_ = 0;
}

}  // namespace pipeline
