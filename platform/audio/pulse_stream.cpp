#include "audio/pulse_stream.h"

#include "audio/sound_server.h"

namespace audio {

uint32_t bytesForMs(const PcmFormat& format, unsigned ms) {
  const uint64_t frames = uint64_t{format.sampleRate} * ms / 1000;
  return static_cast<uint32_t>((frames > 0 ? frames : 1) * format.blockAlign());
}

pa_simple* openPulseStream(Direction direction, const PcmFormat& format, unsigned latencyMs, const char* name) {
  if (!format.valid()) return nullptr;
  // Counting first also keeps libpulse from starting a server of its own.
  if ((direction == Direction::kPlayback ? outputDeviceCount() : inputDeviceCount()) == 0) return nullptr;
  pa_sample_spec sampleFormat{};
  sampleFormat.format = format.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
  sampleFormat.rate = format.sampleRate;
  sampleFormat.channels = static_cast<uint8_t>(format.channels);
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<uint32_t>(-1);
  attr.prebuf = direction == Direction::kPlayback ? bytesForMs(format, 20) : static_cast<uint32_t>(-1);
  attr.minreq = static_cast<uint32_t>(-1);
  attr.tlength = bytesForMs(format, latencyMs);
  attr.fragsize = bytesForMs(format, 20);
  int error = 0;
  return pa_simple_new(nullptr, "ZPT", direction == Direction::kPlayback ? PA_STREAM_PLAYBACK : PA_STREAM_RECORD,
                       nullptr, name, &sampleFormat, nullptr, &attr, &error);
}

}  // namespace audio
