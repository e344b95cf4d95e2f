// AudioOutput on the audio layer's wave output (PulseAudio): PCM goes out in a ring of blocks.
#pragma once

#include <memory>

#include "media/audio_output.h"

namespace media {

std::unique_ptr<AudioOutput> createWaveOutOutput();

}  // namespace media
