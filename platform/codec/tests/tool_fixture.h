#pragma once
// Temp folders, files and outside tools (sox, ffmpeg) for the codec tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace codec_test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

bool haveTool(const std::string& name);
// Runs a shell command line; its exit status.
int run(const std::string& command);
std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const void* data, size_t size);
std::vector<int16_t> readSamples(const std::string& path);
void writeSamples(const std::string& path, const std::vector<int16_t>& samples);
// Signal-to-noise ratio in dB of `actual` against `reference`, over the common length after
// dropping `skip` leading samples.
double snrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& actual, size_t skip = 0);
// A speech-like test signal: a few harmonics with a slow amplitude swing, at 8000 Hz.
std::vector<int16_t> speechLike(size_t samples, double peak = 12000.0);

}  // namespace codec_test
