#pragma once
// Block decoders for the devices' 256-byte ADPCM audio in the WAV block layouts: Microsoft ADPCM
// ("MPCM", ffmpeg's "adpcm_ms") and IMA ADPCM ("IPCM", ffmpeg's "adpcm_ima_wav", with the exact
// step product), interleaved 16-bit output. Every count is checked against the output's room.
#include <cstddef>
#include <cstdint>

namespace codec {

inline constexpr std::size_t kAdpcmBlock = 256;

// Samples per channel in one block; 0 for a channel count other than 1 or 2.
int imaSamplesPerBlock(int channels);
int msSamplesPerBlock(int channels);

// Decodes one block; returns the samples written (all channels), 0 when it does not fit.
std::size_t decodeImaBlock(const std::uint8_t* block, int channels, std::int16_t* out, std::size_t room);
std::size_t decodeMsBlock(const std::uint8_t* block, int channels, std::int16_t* out, std::size_t room);

}  // namespace codec
