// Where the audio renderer sends PCM. The audio layer installs a factory for the sound device;
// without one (or without a device) the audio is dropped and the graph still runs on its clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace media {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  [[nodiscard]] virtual bool open(int sampleRate, int channels, int bitsPerSample) = 0;
  // Queues PCM; may block while the device's buffers are full.
  [[nodiscard]] virtual bool write(const std::uint8_t* data, std::size_t size) = 0;
  virtual void setVolume(long hundredthsDb) = 0;  // -10000 .. 0
  virtual void flush() = 0;                       // drop what is queued
  // Waits until what was written has been heard (at most timeoutMs).
  virtual void waitPlayed(int timeoutMs) { (void)timeoutMs; }
  virtual void close() = 0;
};

using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;
AudioOutputFactory setAudioOutputFactory(AudioOutputFactory factory);
std::unique_ptr<AudioOutput> createAudioOutput();

// Linear gain for a volume in hundredths of a dB (0 -> 1.0, -10000 -> 0).
double volumeToGain(long hundredthsDb);

}  // namespace media
