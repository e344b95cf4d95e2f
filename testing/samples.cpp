#include "testing/samples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bytes/little_endian.h"
#include "testing/test_files.h"

namespace zpt::test {

namespace {

using bytes::append16;
using bytes::append32;

// First and last sample above the threshold; first == size when there is none.
std::pair<std::size_t, std::size_t> loudPart(const std::vector<std::int16_t>& s, int threshold) {
  std::size_t first = s.size(), last = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (std::abs(int(s[i])) > threshold) {
      first = std::min(first, i);
      last = i;
    }
  }
  return {first, last};
}

}  // namespace

std::vector<std::int16_t> readSamples(const std::string& path) {
  const auto b = readAll(path);
  std::vector<std::int16_t> s(b.size() / 2);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(u16At(b, 2 * i));
  return s;
}

void writeSamples(const std::string& path, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> b;
  b.reserve(samples.size() * 2);
  for (std::int16_t x : samples) append16(b, static_cast<std::uint16_t>(x));
  writeAll(path, b);
}

void writeWav(const std::string& path, std::uint32_t rate, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> v;
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  v.insert(v.end(), {'R', 'I', 'F', 'F'});
  append32(v, 36 + data);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  append32(v, 16);
  append16(v, 1);
  append16(v, 1);
  append32(v, rate);
  append32(v, rate * 2);
  append16(v, 2);
  append16(v, 16);
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  append32(v, data);
  for (std::int16_t s : samples) append16(v, static_cast<std::uint16_t>(s));
  writeAll(path, v);
}

std::vector<std::int16_t> sine(std::uint32_t rate, double hz, double seconds, double amplitude) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(rate * seconds));
  const double pi = std::acos(-1.0);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * pi * hz * double(i) / rate));
  return s;
}

std::vector<std::int16_t> speechLike(std::size_t samples, double peak) {
  std::vector<std::int16_t> s(samples);
  const double pi = std::acos(-1.0);
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / 8000.0;
    const double envelope = 0.6 + 0.4 * std::sin(2 * pi * 1.5 * t);
    const double f0 = 180.0 + 40.0 * std::sin(2 * pi * 0.7 * t);
    const double v =
        std::sin(2 * pi * f0 * t) + 0.5 * std::sin(2 * pi * 2 * f0 * t) + 0.25 * std::sin(2 * pi * 3 * f0 * t);
    s[i] = static_cast<std::int16_t>(peak * envelope * v / 1.75);
  }
  return s;
}

double snrDb(const std::vector<std::int16_t>& reference, const std::vector<std::int16_t>& actual, std::size_t skip) {
  const std::size_t n = std::min(reference.size(), actual.size());
  double signal = 0, noise = 0;
  for (std::size_t i = skip; i < n; ++i) {
    const double r = reference[i];
    const double e = r - actual[i];
    signal += r * r;
    noise += e * e;
  }
  if (noise == 0) return 200.0;
  return 10.0 * std::log10(signal / noise);
}

Level levelOf(const std::vector<std::int16_t>& s, int threshold) {
  const auto [first, last] = loudPart(s, threshold);
  Level l;
  if (first >= s.size()) return l;
  double sum = 0;
  for (std::size_t i = first; i <= last; ++i) sum += double(s[i]) * s[i];
  l.loudSamples = last - first + 1;
  l.rms = std::sqrt(sum / double(l.loudSamples));
  return l;
}

double zeroCrossingsPerSecond(const std::vector<std::int16_t>& s, std::uint32_t rate, int threshold) {
  const auto [first, last] = loudPart(s, threshold);
  if (first >= last || first >= s.size()) return 0;
  std::size_t crossings = 0;
  for (std::size_t i = first + 1; i <= last; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return double(crossings) * rate / double(last - first);
}

}  // namespace zpt::test
