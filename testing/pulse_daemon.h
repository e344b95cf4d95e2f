#pragma once
// A private PulseAudio daemon for one test: its own runtime folder and socket, a null sink
// "zptnull" whose monitor is the default source, started and stopped by the test.
#include <sys/types.h>

#include <string>

// What the daemon's tests play and measure.
#include "testing/commands.h"
#include "testing/samples.h"

namespace zpt::test {

class PulseDaemon {
 public:
  PulseDaemon();  // starts it and points this process's clients at it
  ~PulseDaemon();
  PulseDaemon(const PulseDaemon&) = delete;
  PulseDaemon& operator=(const PulseDaemon&) = delete;

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }
  // Environment prefix for tool command lines (paplay, parec, pactl).
  std::string env() const {
    return "PULSE_SERVER=unix:" + dir_ + "/native PULSE_RUNTIME_PATH=" + dir_ + " HOME=" + dir_ + " ";
  }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  bool ok_ = false;
  std::string why_;
};

// A tool running in the background (parec), ended with SIGINT by stop().
class Background {
 public:
  explicit Background(const std::string& command);
  ~Background() { stop(); }
  void stop();

 private:
  pid_t pid_ = -1;
};

}  // namespace zpt::test
