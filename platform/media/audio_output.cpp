#include "media/audio_output.h"

#include <cmath>
#include <mutex>
#include <utility>

namespace media {
namespace {
class DiscardOutput : public AudioOutput {
 public:
  bool open(int, int, int) override { return true; }
  bool write(const std::uint8_t*, std::size_t) override { return true; }
  void setVolume(long) override {}
  void flush() override {}
  void close() override {}
};

std::mutex g_mutex;
AudioOutputFactory& factory() {
  static AudioOutputFactory* f = new AudioOutputFactory;
  return *f;
}
}  // namespace

AudioOutputFactory setAudioOutputFactory(AudioOutputFactory f) {
  std::lock_guard lock(g_mutex);
  return std::exchange(factory(), std::move(f));
}

std::unique_ptr<AudioOutput> createAudioOutput() {
  AudioOutputFactory f;
  {
    std::lock_guard lock(g_mutex);
    f = factory();
  }
  if (f)
    if (auto o = f()) return o;
  return std::make_unique<DiscardOutput>();
}

double volumeToGain(long v) {
  if (v <= -10000) return 0.0;
  if (v >= 0) return 1.0;
  return std::pow(10.0, double(v) / 2000.0);
}

}  // namespace media
