#pragma once
// Decides what the recorder gets. Continuous mode passes everything; event mode keeps only the
// pictures since the last key picture until a motion or digital-input event, then records
// from there until the first key picture at or after the event time plus the post-record
// seconds. The session thread puts, the recorder thread takes; one mutex guards it all.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "netsource/pipeline/audio_buffer_queue.h"
#include "netsource/pipeline/record_video_queue.h"
#include "netsource/pipeline/sequence_header.h"

namespace pipeline {

class RecordFeeder {
 public:
  static constexpr int kRecording = 1;
  static constexpr int kWaiting = 2;
  // Take results beyond the queues' own (RecordVideoQueue / RecordAudioQueue): not recording.
  static constexpr int kNotRecording = 4;

  // Both states waiting, no queues attached, event settings cleared.
  void reset();
  void attachVideoQueue(std::shared_ptr<RecordVideoQueue> queue);
  void attachAudioQueue(std::shared_ptr<RecordAudioQueue> queue);
  // Event mode when an enable is set (both states waiting); else continuous (both recording).
  void setEvents(bool inputEnable, bool motionEnable, std::uint32_t inputSeconds, std::uint32_t motionSeconds);

  // Session thread. -1 without a video queue; else the queue's put result.
  int putVideo(FrameRecord* record);
  // Copies the buffer into the record audio queue; -1 without a queue or a free buffer.
  int putAudio(const AudioBuffer& buffer);

  // Recorder thread. 0 with a record/buffer to write and give back; RecordVideoQueue's or
  // RecordAudioQueue's other results; kNotRecording outside a take.
  int takeVideo(FrameRecord*& record);
  void giveBackVideo(FrameRecord* record);
  int takeAudio(AudioBuffer*& buffer);
  void giveBackAudio(AudioBuffer* buffer);
  // A new file: both queues emptied (the video queue waits for a key picture) and the audio
  // waits again for the first picture written to it.
  void resetQueues();
  // Session thread, when the pool runs dry: the record video queue lets go of what it can.
  void trimVideo();
  // Recorder thread, when it found nothing: sleeps until kWakeBatch frames and buffers are
  // waiting, wakeUp is called or the time is up. Waking once per batch rather than once per
  // frame keeps 32 recorders' sleep/wake-up cost low; the limit bounds how long a frame waits.
  static constexpr int kWakeBatch = 4;
  void waitForWork(std::chrono::milliseconds limit);
  // A caller with news for the recorder (stop, a new path) ends its wait at once.
  void wakeUp();

  // The saved headers when this key picture of a new file lacks them (copied into out,
  // room for SequenceHeader::kMax); 0 when none are needed.
  std::size_t headerFor(const FrameRecord& record, std::uint8_t* out) const;

  bool eventMode() const;
  int videoState() const;
  int audioState() const;
  std::uint32_t recordUntil() const;

 private:
  void dropStaleAudio();  // caller holds mutex_
  int putVideoLocked(FrameRecord* record, bool& wake);
  int putAudioLocked(const AudioBuffer& buffer, bool& wake);

  mutable std::mutex mutex_;
  std::condition_variable work_;
  int workPending_ = 0;  // frames and buffers put since the recorder last woke
  bool wakeUp_ = false;
  std::shared_ptr<RecordVideoQueue> video_;
  std::shared_ptr<RecordAudioQueue> audio_;
  bool inputEnable_ = false;
  bool motionEnable_ = false;
  std::uint32_t inputSeconds_ = 0;
  std::uint32_t motionSeconds_ = 0;
  bool eventMode_ = false;
  int videoState_ = kWaiting;
  int audioState_ = kWaiting;
  std::uint32_t recordUntil_ = 0;
  bool haveSync_ = false;
  std::uint32_t syncSeconds_ = 0;
  std::uint32_t syncMicroseconds_ = 0;
  SequenceHeader header_;
};

}  // namespace pipeline
