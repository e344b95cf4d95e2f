#include "audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void put16(Bytes& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void tag(Bytes& v, const char* t) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(t[i]));
}

Bytes fmt(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes v;
  tag(v, "fmt ");
  put32(v, 16);
  put16(v, formatTag);
  put16(v, channels);
  put32(v, rate);
  put32(v, rate * channels * bits / 8);
  put16(v, static_cast<uint16_t>(channels * bits / 8));
  put16(v, bits);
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
  put32(v, static_cast<uint32_t>(body.size() + sizeSlack));
  for (uint8_t b : body) v.push_back(b);
  return v;
}

Bytes chunk(const char* t, uint32_t declared, size_t actual) {
  Bytes v;
  tag(v, t);
  put32(v, declared);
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
