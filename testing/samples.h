#pragma once
// 16-bit sound samples for tests: raw and WAV files, test signals, and measures of what came
// out (level, pitch, signal-to-noise ratio).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zpt::test {

// Raw signed 16-bit little-endian samples.
std::vector<std::int16_t> readSamples(const std::string& path);
void writeSamples(const std::string& path, const std::vector<std::int16_t>& samples);
// A mono 16-bit PCM WAV file.
void writeWav(const std::string& path, std::uint32_t rate, const std::vector<std::int16_t>& samples);

std::vector<std::int16_t> sine(std::uint32_t rate, double hz, double seconds, double amplitude);
// A speech-like test signal: a few harmonics with a slow amplitude swing, at 8000 Hz.
std::vector<std::int16_t> speechLike(std::size_t samples, double peak = 12000.0);

// Signal-to-noise ratio in dB of `actual` against `reference`, over the common length after
// dropping `skip` leading samples.
double snrDb(const std::vector<std::int16_t>& reference, const std::vector<std::int16_t>& actual, std::size_t skip = 0);
// Root mean square over the samples whose magnitude shows sound, and their count.
struct Level {
  double rms = 0;
  std::size_t loudSamples = 0;
};
Level levelOf(const std::vector<std::int16_t>& s, int threshold = 500);
// Sign changes a second over the loud part: twice the frequency of a pure tone.
double zeroCrossingsPerSecond(const std::vector<std::int16_t>& s, std::uint32_t rate, int threshold = 500);

}  // namespace zpt::test
