#include "audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "bytes/little_endian.h"

namespace {

using Bytes = std::vector<uint8_t>;
using bytes::append16;
using bytes::append32;

void tag(Bytes& v, const char* t) { bytes::appendBytes(v, t, 4); }

Bytes fmt(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes v;
  tag(v, "fmt ");
  append32(v, 16);
  append16(v, formatTag);
  append16(v, channels);
  append32(v, rate);
  append32(v, rate * channels * bits / 8);
  append16(v, static_cast<uint16_t>(channels * bits / 8));
  append16(v, bits);
  return v;
}

Bytes riff(const std::vector<Bytes>& chunks, int sizeSlack = 0) {
  Bytes body;
  tag(body, "WAVE");
  for (const auto& c : chunks) {
    for (uint8_t b : c) body.push_back(b);
  }
  Bytes v;
  tag(v, "RIFF");
  append32(v, static_cast<uint32_t>(body.size() + sizeSlack));
  for (uint8_t b : body) v.push_back(b);
  return v;
}

Bytes chunk(const char* t, uint32_t declared, size_t actual) {
  Bytes v;
  tag(v, t);
  append32(v, declared);
  for (size_t i = 0; i < actual; ++i) v.push_back(static_cast<uint8_t>(i));
  return v;
}

struct WavCase {
  const char* name;
  Bytes file;
  bool ok;
  size_t sampleBytes;
};

class WavParse : public testing::TestWithParam<WavCase> {};

TEST_P(WavParse, Parses) {
  audio::WavSound s;
  EXPECT_EQ(GetParam().ok, audio::parseWav(GetParam().file.data(), GetParam().file.size(), s));
  if (GetParam().ok) {
    EXPECT_EQ(GetParam().sampleBytes, s.samples.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavParse,
    testing::Values(WavCase{"plain", riff({fmt(1, 1, 8000, 16), chunk("data", 100, 100)}), true, 100},
                    WavCase{"list_chunk_first_odd_padded",
                            riff({fmt(1, 2, 44100, 16), chunk("LIST", 3, 4), chunk("data", 8, 8)}), true, 8},
                    WavCase{"data_cut_short", riff({fmt(1, 1, 8000, 16), chunk("data", 1000, 51)}), true, 50},
                    WavCase{"riff_size_beyond_file", riff({fmt(1, 1, 8000, 8), chunk("data", 10, 10)}, 5000), true, 10},
                    WavCase{"not_pcm", riff({fmt(6, 1, 8000, 8), chunk("data", 10, 10)}), false, 0},
                    WavCase{"24_bits", riff({fmt(1, 1, 8000, 24), chunk("data", 12, 12)}), false, 0},
                    WavCase{"no_format", riff({chunk("data", 10, 10)}), false, 0},
                    WavCase{"no_data", riff({fmt(1, 1, 8000, 16)}), false, 0},
                    WavCase{"huge_chunk", riff({chunk("junk", 0xFFFFFFF0u, 4), fmt(1, 1, 8000, 16)}), false, 0},
                    WavCase{"not_riff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
