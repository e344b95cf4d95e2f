#include "tool_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "bytes/little_endian.h"

namespace codec_test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "codec_test_XXXXXX").string();
  if (mkdtemp(tmpl.data())) path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

bool haveTool(const std::string& name) { return run("command -v " + name + " >/dev/null 2>&1") == 0; }

int run(const std::string& command) {
  const int rc = std::system(command.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<int16_t> readSamples(const std::string& path) {
  const auto bytes = readBytes(path);
  std::vector<int16_t> s(bytes.size() / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(bytes::load16(bytes.data() + 2 * i));
  return s;
}

void writeSamples(const std::string& path, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    bytes[2 * i] = static_cast<uint8_t>(samples[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(samples[i]) >> 8);
  }
  writeBytes(path, bytes.data(), bytes.size());
}

double snrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& actual, size_t skip) {
  const size_t n = std::min(reference.size(), actual.size());
  double signal = 0, noise = 0;
  for (size_t i = skip; i < n; ++i) {
    const double r = reference[i];
    const double e = r - actual[i];
    signal += r * r;
    noise += e * e;
  }
  if (noise == 0) return 200.0;
  return 10.0 * std::log10(signal / noise);
}

std::vector<int16_t> speechLike(size_t samples, double peak) {
  std::vector<int16_t> s(samples);
  const double pi = std::acos(-1.0);
  for (size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / 8000.0;
    const double envelope = 0.6 + 0.4 * std::sin(2 * pi * 1.5 * t);
    const double f0 = 180.0 + 40.0 * std::sin(2 * pi * 0.7 * t);
    const double v = std::sin(2 * pi * f0 * t) + 0.5 * std::sin(2 * pi * 2 * f0 * t) + 0.25 * std::sin(2 * pi * 3 * f0 * t);
    s[i] = static_cast<int16_t>(peak * envelope * v / 1.75);
  }
  return s;
}

}  // namespace codec_test
