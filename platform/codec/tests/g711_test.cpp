#include "codec/g711.h"

#include <gtest/gtest.h>

#include "testing/commands.h"
#include "testing/samples.h"
#include "testing/test_files.h"

using namespace zpt::test;

namespace {

struct LawCase {
  const char* name;
  const char* soxEncoding;
  int (*encode)(const int16_t*, size_t, uint8_t*);
  int (*decode)(const uint8_t*, size_t, int16_t*);
};

class G711Sox : public testing::TestWithParam<LawCase> {
 protected:
  void SetUp() override {
    if (!haveTool("sox")) GTEST_SKIP() << "sox is not installed (scripts/setup installs it)";
  }
  TempDir dir;
};

// Every 16-bit value, so that each segment edge and both signs are compared.
std::vector<int16_t> allValues() {
  std::vector<int16_t> v;
  for (int i = -32768; i <= 32767; ++i) v.push_back(static_cast<int16_t>(i));
  return v;
}

TEST_P(G711Sox, EncodingEqualsSoxByteForByte) {
  const auto pcm = allValues();
  writeSamples(dir.file("in.raw"), pcm);
  // -D: no dither, sox would otherwise add noise before companding.
  ASSERT_EQ(0, run("sox -V1 -D -t raw -r 8000 -e signed-integer -b 16 -c 1 " + dir.file("in.raw") + " -t raw -e " +
                   GetParam().soxEncoding + " -b 8 " + dir.file("sox.raw")));
  const auto expected = readAll(dir.file("sox.raw"));
  std::vector<uint8_t> ours(pcm.size());
  ASSERT_EQ(static_cast<int>(pcm.size()), GetParam().encode(pcm.data(), pcm.size(), ours.data()));
  ASSERT_EQ(expected.size(), ours.size());
  size_t mismatches = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    if (ours[i] != expected[i] && mismatches++ < 5)
      ADD_FAILURE() << "sample " << pcm[i] << ": ours " << int(ours[i]) << " sox " << int(expected[i]);
  }
  EXPECT_EQ(0u, mismatches);
}

TEST_P(G711Sox, DecodingEqualsSox) {
  std::vector<uint8_t> codes(256);
  for (int i = 0; i < 256; ++i) codes[i] = static_cast<uint8_t>(i);
  writeAll(dir.file("codes.raw"), codes.data(), codes.size());
  ASSERT_EQ(0, run("sox -V1 -D -t raw -r 8000 -e " + std::string(GetParam().soxEncoding) + " -b 8 -c 1 " +
                   dir.file("codes.raw") + " -t raw -e signed-integer -b 16 " + dir.file("pcm.raw")));
  const auto expected = readSamples(dir.file("pcm.raw"));
  std::vector<int16_t> ours(256);
  ASSERT_EQ(256, GetParam().decode(codes.data(), codes.size(), ours.data()));
  EXPECT_EQ(expected, ours);
}

INSTANTIATE_TEST_SUITE_P(Laws, G711Sox,
                         testing::Values(LawCase{"alaw", "a-law", codec::alawEncode, codec::alawDecode},
                                         LawCase{"ulaw", "u-law", codec::ulawEncode, codec::ulawDecode}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(G711, DecodeThenEncodeGivesTheSameCode) {
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<uint8_t>(c);
    EXPECT_EQ(code, codec::alawFromLinear(codec::alawToLinear(code))) << c;
    // mu-law has two codes for zero (0x7F and 0xFF); zero encodes as 0xFF.
    if (code != 0x7F) {
      EXPECT_EQ(code, codec::ulawFromLinear(codec::ulawToLinear(code))) << c;
    }
  }
}

TEST(G711, MissingBuffersAreRefused) {
  int16_t pcm[2] = {};
  uint8_t codes[2] = {};
  EXPECT_EQ(-1, codec::alawEncode(nullptr, 2, codes));
  EXPECT_EQ(-1, codec::ulawEncode(pcm, 2, nullptr));
  EXPECT_EQ(-1, codec::alawDecode(nullptr, 2, pcm));
  EXPECT_EQ(-1, codec::ulawDecode(codes, 2, nullptr));
  EXPECT_EQ(0, codec::alawDecode(codes, 0, pcm));
}

}  // namespace
