#pragma once
// The recording thread of one filter: takes what the feeder passes and writes the AVI file and
// its event index. Paths change through flags and two "taken" signals, so a new file name
// switches files without losing the stream.
//
// What the thread uses (writers, paths, the feeder) lives in a job that the thread shares; stop
// waits a bounded time and, when the thread has not ended, leaves the job to it instead of
// freeing anything under it; the thread closes its files itself.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "netsource/pipeline/record_feeder.h"
#include "netsource/pipeline/recorder_events.h"
#include "recording/stream_description.h"
#include "win/worker.h"

namespace pipeline {

class RecorderThread {
 public:
  static constexpr std::size_t kMaxPath = 259;
  static constexpr int kStopWaitMs = 3000;

  RecorderThread(std::shared_ptr<RecordFeeder> feeder, RecorderEventSink sink);
  ~RecorderThread();  // stops
  RecorderThread(const RecorderThread&) = delete;
  RecorderThread& operator=(const RecorderThread&) = delete;

  // Ignored when equal to the current path; else cut to 259 characters, "taken" reset.
  void setPath(const std::string& path);
  std::string path() const;
  // At most size - 1 and never more than 259 characters, then a terminator; the length.
  std::size_t getPath(char* buffer, std::size_t size) const;
  void setIndexPath(const char* path);  // null empties it
  std::string indexPath() const;
  void setSaveIndex(bool on);
  void setRecordAudio(bool on);
  bool recordAudio() const;
  // The sound the file is made for (fourcc, channels, bits, sample rate).
  void setAudioFormat(const recording::StreamDescription& audio);

  bool start();  // false when the thread could not be made; true when it runs
  // Stop flag, wait up to kStopWaitMs; true when the thread ended in time.
  bool stop();
  bool running() const;
  // Waits until the thread took the path (and the index path when the index is saved).
  bool waitForPathTaken(int timeoutMs);

  std::uint64_t recordedVideo() const;
  std::uint64_t recordedAudio() const;

  struct Job;

 private:
  void wakeThread() const;  // ends the thread's wait for work
  std::shared_ptr<Job> job_;
  win::Worker worker_{"zpt-recorder"};
};

}  // namespace pipeline
