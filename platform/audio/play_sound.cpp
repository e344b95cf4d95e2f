#include "audio/play_sound.h"

#include <pulse/simple.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "audio/pulse_stream.h"
#include "audio/wav_file.h"
#include "win/worker.h"

namespace audio {
namespace {

std::mutex gMutex;
win::Worker& player() {
  static win::Worker* t = new win::Worker("zpt-play-sound");  // lives to the end of the process
  return *t;
}

void play(const std::shared_ptr<WavSound>& sound, pa_simple* stream, const std::atomic<bool>& stop) {
  const uint32_t chunk = bytesForMs(sound->format, 20);
  size_t at = 0;
  bool ok = true;
  while (!stop && at < sound->samples.size()) {
    const size_t n = std::min<size_t>(chunk, sound->samples.size() - at);
    int error = 0;
    if (pa_simple_write(stream, sound->samples.data() + at, n, &error) < 0) {
      ok = false;
      break;
    }
    at += n;
  }
  int error = 0;
  if (ok && !stop) pa_simple_drain(stream, &error);
  pa_simple_free(stream);
}

}  // namespace

bool playSoundAsync(const std::string& path) {
  auto sound = std::make_shared<WavSound>();
  if (!loadWav(path, *sound)) return false;
  std::lock_guard lock(gMutex);
  player().Stop(std::chrono::milliseconds(500));
  pa_simple* stream = openPulseStream(Direction::kPlayback, sound->format, 100, "sound");
  if (!stream) return false;
  if (player().Start([sound, stream](const win::StopToken& stop) { play(sound, stream, stop.Flag()); })) return true;
  pa_simple_free(stream);
  return false;
}

void stopSound() {
  std::lock_guard lock(gMutex);
  player().Stop(std::chrono::milliseconds(500));
}

}  // namespace audio
