#pragma once
// A microphone for tests: a pipe-fed PulseAudio source (module-pipe-source), made the default
// source of a private daemon, fed in real time from a thread of the test. Silence goes in while
// nothing is queued; everything written is kept, so a test can compare what a capture took with
// exactly what the "microphone" heard.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/pulse_daemon.h"

namespace zpt::test {

class PipeSource {
 public:
  // Mono 16-bit at rate; ok() false (with why()) when the module cannot be loaded.
  PipeSource(const PulseDaemon& daemon, std::uint32_t rate);
  ~PipeSource();
  PipeSource(const PipeSource&) = delete;
  PipeSource& operator=(const PipeSource&) = delete;

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  std::uint32_t rate() const { return rate_; }
  // Queues samples; they go in after what is queued, in real time.
  void play(const std::vector<std::int16_t>& samples);
  // Waits until everything queued has gone in (and ms more of silence).
  void drain(int extraMs = 0);
  // Everything written so far, silence included.
  std::vector<std::int16_t> fed() const;
  // Where the queued samples started in fed(), for each play() call, in order.
  std::vector<std::size_t> starts() const;

 private:
  void feed();
  std::uint32_t rate_;
  std::string fifo_;
  int fd_ = -1;
  bool ok_ = false;
  std::string why_;
  mutable std::mutex mutex_;
  std::vector<std::int16_t> queued_;
  std::size_t queuedAt_ = 0;
  std::vector<std::int16_t> fed_;
  std::vector<std::size_t> starts_;
  std::vector<std::size_t> pendingStarts_;  // indexes into queued_
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace zpt::test
