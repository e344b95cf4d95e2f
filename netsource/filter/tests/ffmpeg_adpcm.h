#pragma once
// ffmpeg's decode of 256-byte ADPCM blocks (through a WAV file), the reference the pin's
// decoders are held to.
#include <cstdint>
#include <vector>

namespace testing_support {

// Microsoft ADPCM when ms, else IMA ADPCM; 8000 Hz. Empty when ffmpeg fails.
std::vector<std::int16_t> ffmpegDecodeAdpcm(const std::vector<std::uint8_t>& blocks, bool ms, int channels,
                                            int samplesPerBlock);

}  // namespace testing_support
