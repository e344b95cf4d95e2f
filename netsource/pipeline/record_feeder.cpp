#include "netsource/pipeline/record_feeder.h"

#include <cstring>

namespace pipeline {
namespace {

// Audio before the first picture of a take is kept for this long ahead of it.
constexpr std::uint32_t kAudioLeadMicroseconds = 60000;
// Before the take's first picture only the latest buffers are kept.
constexpr std::size_t kAudioKeptBeforeVideo = 10;

bool olderThan(const AudioBuffer& b, std::uint32_t seconds, std::uint32_t microseconds) {
  return b.seconds < seconds || (b.seconds == seconds && b.microseconds < microseconds);
}

}  // namespace

void RecordFeeder::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  video_.reset();
  audio_.reset();
  inputEnable_ = motionEnable_ = eventMode_ = false;
  inputSeconds_ = motionSeconds_ = 0;
  videoState_ = audioState_ = kWaiting;
  recordUntil_ = 0;
  haveSync_ = false;
  header_.clear();
}

void RecordFeeder::attachVideoQueue(std::shared_ptr<RecordVideoQueue> queue) {
  std::lock_guard<std::mutex> lock(mutex_);
  video_ = std::move(queue);
}

void RecordFeeder::attachAudioQueue(std::shared_ptr<RecordAudioQueue> queue) {
  std::lock_guard<std::mutex> lock(mutex_);
  audio_ = std::move(queue);
}

void RecordFeeder::setEvents(bool inputEnable, bool motionEnable, std::uint32_t inputSeconds,
                             std::uint32_t motionSeconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  inputEnable_ = inputEnable;
  motionEnable_ = motionEnable;
  inputSeconds_ = inputSeconds;
  motionSeconds_ = motionSeconds;
  eventMode_ = inputEnable || motionEnable;
  videoState_ = audioState_ = eventMode_ ? kWaiting : kRecording;
}

int RecordFeeder::putVideo(FrameRecord* r) {
  bool wake = false;
  const int result = putVideoLocked(r, wake);
  // Woken after the lock is gone, so the recorder does not wake only to wait for it.
  if (wake) work_.notify_one();
  return result;
}

int RecordFeeder::putVideoLocked(FrameRecord* r, bool& wake) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!video_) return -1;
  if (r->isKey()) {
    if (eventMode_ && videoState_ == kWaiting) {
      // The queue always starts at the latest key picture.
      video_->reset();
      if (audio_) audio_->reset();
    }
    header_.observe(r->format.codec, r->data(), r->dataLength);
  }
  const bool motion = motionEnable_ && r->eventMarks >= 0x20;
  const bool input = inputEnable_ && (r->eventMarks & kMarkDigitalInput) != 0;
  if (eventMode_ && (motion || input)) {
    videoState_ = audioState_ = kRecording;
    recordUntil_ = r->seconds + (motion ? motionSeconds_ : inputSeconds_);
    video_->setEndLimit(recordUntil_);
    if (audio_) audio_->setEndLimit(recordUntil_);
  }
  const int result = video_->put(r);
  if (result == RecordVideoQueue::kQueued) wake = ++workPending_ == kWakeBatch;
  return result;
}

int RecordFeeder::putAudio(const AudioBuffer& b) {
  bool wake = false;
  const int result = putAudioLocked(b, wake);
  if (wake) work_.notify_one();
  return result;
}

int RecordFeeder::putAudioLocked(const AudioBuffer& b, bool& wake) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!audio_) return -1;
  AudioBuffer* copy = audio_->getFreeBuffer();
  if (copy == nullptr) return -1;
  copy->channels = b.channels;
  copy->rateCode = b.rateCode;
  copy->bits = b.bits;
  copy->frameNumber = b.frameNumber;
  copy->seconds = b.seconds;
  copy->microseconds = b.microseconds;
  copy->dataLength = b.dataLength <= kAudioBufferData ? b.dataLength : kAudioBufferData;
  std::memcpy(copy->data, b.data, copy->dataLength);
  if (!audio_->put(copy)) {
    audio_->giveBack(copy);
    return -1;
  }
  wake = ++workPending_ == kWakeBatch;
  return 0;
}

int RecordFeeder::takeVideo(FrameRecord*& record) {
  record = nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!video_) return RecordVideoQueue::kEmpty;
  if (videoState_ != kRecording) return kNotRecording;
  const int r = video_->take(record);
  if (r == RecordVideoQueue::kTaken && !haveSync_) {
    haveSync_ = true;
    syncSeconds_ = record->seconds;
    syncMicroseconds_ = record->microseconds;
    if (syncMicroseconds_ < kAudioLeadMicroseconds) {
      syncSeconds_ -= 1;
      syncMicroseconds_ += 1000000 - kAudioLeadMicroseconds;
    } else {
      syncMicroseconds_ -= kAudioLeadMicroseconds;
    }
  } else if (r == RecordVideoQueue::kEndReached) {
    videoState_ = kWaiting;
    recordUntil_ = 0;
    haveSync_ = false;
  }
  return r;
}

void RecordFeeder::giveBackVideo(FrameRecord* record) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (video_) video_->giveBack(record);
}

void RecordFeeder::dropStaleAudio() {
  AudioBuffer* b = nullptr;
  while (audio_->queued() > kAudioKeptBeforeVideo && audio_->take(b) == RecordAudioQueue::kTaken) {
    audio_->giveBack(b);
  }
}

int RecordFeeder::takeAudio(AudioBuffer*& buffer) {
  buffer = nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!audio_) return RecordAudioQueue::kEmpty;
  if (audioState_ != kRecording) return kNotRecording;
  if (!haveSync_) {
    // The take's first picture decides which sound belongs to it.
    dropStaleAudio();
    return RecordAudioQueue::kEmpty;
  }
  while (true) {
    const int r = audio_->take(buffer);
    if (r == RecordAudioQueue::kEndReached) {
      audioState_ = kWaiting;
      return r;
    }
    if (r != RecordAudioQueue::kTaken) return r;
    if (!olderThan(*buffer, syncSeconds_, syncMicroseconds_)) return r;
    audio_->giveBack(buffer);
    buffer = nullptr;
  }
}

void RecordFeeder::giveBackAudio(AudioBuffer* buffer) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (audio_) audio_->giveBack(buffer);
}

void RecordFeeder::resetQueues() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (video_) video_->reset();
  if (audio_) audio_->reset();
  haveSync_ = false;
}

std::size_t RecordFeeder::headerFor(const FrameRecord& r, std::uint8_t* out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!r.isKey() || !header_.needed(r.format.codec, r.data(), r.dataLength)) return 0;
  std::memcpy(out, header_.data(), header_.length());
  return header_.length();
}

void RecordFeeder::trimVideo() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (video_) video_->trim();
}

void RecordFeeder::waitForWork(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  work_.wait_for(lock, limit, [this] { return workPending_ >= kWakeBatch || wakeUp_; });
  workPending_ = 0;
  wakeUp_ = false;
}

void RecordFeeder::wakeUp() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wakeUp_ = true;
  }
  work_.notify_one();
}

bool RecordFeeder::eventMode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return eventMode_;
}

int RecordFeeder::videoState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return videoState_;
}

int RecordFeeder::audioState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return audioState_;
}

std::uint32_t RecordFeeder::recordUntil() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recordUntil_;
}

}  // namespace pipeline
