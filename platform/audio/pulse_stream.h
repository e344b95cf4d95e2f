#pragma once
// Opening a PulseAudio stream for a PCM format (shared by output and input).
#include <pulse/simple.h>

#include "audio/pcm_format.h"

namespace audio {

enum class Direction { kPlayback, kRecord };

// Null when there is no server or it refuses the stream. `latencyMs` sizes the server buffer.
pa_simple* openPulseStream(Direction direction, const PcmFormat& format, unsigned latencyMs, const char* name);
// Bytes of `ms` milliseconds of the format, whole frames.
uint32_t bytesForMs(const PcmFormat& format, unsigned ms);

}  // namespace audio
