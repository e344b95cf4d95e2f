#pragma once
// A private PulseAudio daemon for one test: its own runtime folder and socket, a null sink
// "zptnull" whose monitor is the default source, started and stopped by the test.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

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
  std::string env() const { return "PULSE_SERVER=unix:" + dir_ + "/native PULSE_RUNTIME_PATH=" + dir_ + " HOME=" + dir_ + " "; }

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

int run(const std::string& command);
std::vector<int16_t> readSamples(const std::string& path);
void writeWav(const std::string& path, uint32_t rate, const std::vector<int16_t>& samples);
std::vector<int16_t> sine(uint32_t rate, double hz, double seconds, double amplitude);
// Root mean square over the samples whose magnitude shows sound, and their count.
struct Level {
  double rms = 0;
  size_t loudSamples = 0;
};
Level levelOf(const std::vector<int16_t>& s, int threshold = 500);
// Sign changes a second over the loud part: twice the frequency of a pure tone.
double zeroCrossingsPerSecond(const std::vector<int16_t>& s, uint32_t rate, int threshold = 500);

}  // namespace audio_test
