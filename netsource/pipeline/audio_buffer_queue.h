#pragma once
// Fixed sets of audio buffers with a FIFO of list nodes between the session thread and a
// consumer: the audio pin's queue (20 buffers, 20 nodes, slows the producer when the pin
// falls behind) and the recorder's (30 buffers, 20 nodes, with a post-event end limit).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "netsource/pipeline/audio_buffer.h"

namespace pipeline {

class AudioBufferQueue {
 public:
  static constexpr int kStarting = 2;
  static constexpr int kDelivering = 1;

  AudioBufferQueue(std::size_t buffers, std::size_t nodes);
  virtual ~AudioBufferQueue() = default;
  AudioBufferQueue(const AudioBufferQueue&) = delete;
  AudioBufferQueue& operator=(const AudioBufferQueue&) = delete;

  // The first buffer without its in-use mark (now marked), or null.
  AudioBuffer* getFreeBuffer();
  // Appends; false when no node is free (the caller gives the buffer back).
  bool put(AudioBuffer* buffer);
  // Clears the buffer's mark.
  void giveBack(AudioBuffer* buffer);
  // All buffers not out with a thread are free and zeroed; nothing queued; starting again.
  void reset();
  std::size_t queued() const;
  int startState() const;

 protected:
  AudioBuffer* popOldest();  // caller holds mutex_
  AudioBuffer* oldest() const { return count_ ? queue_[head_] : nullptr; }
  void resetLocked();
  mutable std::mutex mutex_;
  std::size_t count_ = 0;
  int startState_ = kStarting;

 private:
  std::size_t bufferCount_;
  std::size_t nodeCount_;
  std::unique_ptr<AudioBuffer[]> buffers_;
  std::unique_ptr<AudioBuffer*[]> queue_;
  std::unique_ptr<bool[]> out_;  // taken by the consumer: a reset leaves it alone
  std::size_t head_ = 0;
};

class AudioPinQueue : public AudioBufferQueue {
 public:
  AudioPinQueue() : AudioBufferQueue(20, 20) {}
  // Sleeps 40 ms first while more than 9 are queued (slows the session thread).
  bool put(AudioBuffer* buffer);
  // Oldest buffer, or null while none is queued or the queue is still starting.
  AudioBuffer* take();
};

class RecordAudioQueue : public AudioBufferQueue {
 public:
  static constexpr int kTaken = 0;
  static constexpr int kEndReached = 1;
  static constexpr int kWaiting = 2;
  static constexpr int kEmpty = 3;

  RecordAudioQueue() : AudioBufferQueue(30, 20) {}
  // kTaken with the oldest; kEndReached (queue reset) once its time reaches the end limit.
  int take(AudioBuffer*& buffer);
  void setEndLimit(std::uint32_t seconds);
  void reset();

 private:
  std::uint32_t endLimit_ = 0;
};

}  // namespace pipeline
