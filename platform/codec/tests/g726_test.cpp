#include "codec/g726.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "testing/commands.h"
#include "testing/samples.h"
#include "testing/test_files.h"

using namespace zpt::test;

namespace {

std::vector<uint8_t> encodeAll(int bits, const std::vector<int16_t>& pcm) {
  codec::G726State st;
  EXPECT_TRUE(codec::g726Reset(st, bits));
  std::vector<uint8_t> out(codec::g726PackedBytes(bits, pcm.size()));
  EXPECT_EQ(static_cast<int>(out.size()), codec::g726Encode(st, pcm.data(), pcm.size(), out.data()));
  return out;
}

std::vector<int16_t> decodeAll(int bits, const std::vector<uint8_t>& codes) {
  codec::G726State st;
  EXPECT_TRUE(codec::g726Reset(st, bits));
  std::vector<int16_t> out(codes.size() * 8 / bits);
  EXPECT_EQ(static_cast<int>(out.size()), codec::g726Decode(st, codes.data(), codes.size(), out.data()));
  return out;
}

struct RateCase {
  int bits;
  double minSnr;  // what the rate reaches on the speech-like signal
  bool ffmpegAgrees;
};

class G726Ffmpeg : public testing::TestWithParam<RateCase> {
 protected:
  void SetUp() override {
    if (!haveTool("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  }
  std::string ffmpegDecode(const std::string& in, const std::string& out) {
    return "ffmpeg -v error -y -f g726 -code_size " + std::to_string(GetParam().bits) + " -sample_rate 8000 -i " + in +
           " -f s16le -acodec pcm_s16le " + out;
  }
  TempDir dir;
};

// Our encoder's stream decoded by ffmpeg's G.726 decoder comes back close to the input,
// and our decoder agrees with ffmpeg's on the same stream.
TEST_P(G726Ffmpeg, OurStreamDecodesWithFfmpeg) {
  const int bits = GetParam().bits;
  const auto pcm = speechLike(16000);
  const auto codes = encodeAll(bits, pcm);
  writeAll(dir.file("ours.g726"), codes.data(), codes.size());
  ASSERT_EQ(0, run(ffmpegDecode(dir.file("ours.g726"), dir.file("ff.raw"))));
  const auto ff = readSamples(dir.file("ff.raw"));
  ASSERT_GE(ff.size(), pcm.size() - 8);
  const double snr = snrDb(pcm, ff, 400);
  const double agreement = snrDb(ff, decodeAll(bits, codes), 0);
  std::printf("G.726 %d kbit/s: SNR through ffmpeg's decoder %.1f dB, our decoder vs ffmpeg's %.1f dB\n", bits * 8, snr,
              agreement);
  const double own = snrDb(pcm, decodeAll(bits, codes), 400);
  std::printf("G.726 %d kbit/s: SNR through our decoder %.1f dB\n", bits * 8, own);
  EXPECT_GT(own, GetParam().minSnr);
  if (GetParam().ffmpegAgrees) {
    EXPECT_GT(snr, GetParam().minSnr);
    EXPECT_GT(agreement, 20.0);
  }
}

// ffmpeg's encoder's stream decoded by ours matches ffmpeg's own decoding of it.
TEST_P(G726Ffmpeg, FfmpegStreamDecodesWithOurs) {
  const int bits = GetParam().bits;
  const auto pcm = speechLike(16000);
  writeSamples(dir.file("in.raw"), pcm);
  ASSERT_EQ(0, run("ffmpeg -v error -y -f s16le -ar 8000 -ac 1 -i " + dir.file("in.raw") + " -c:a g726 -code_size " +
                   std::to_string(bits) + " -f g726 " + dir.file("ff.g726")));
  ASSERT_EQ(0, run(ffmpegDecode(dir.file("ff.g726"), dir.file("ff.raw"))));
  const auto codes = readAll(dir.file("ff.g726"));
  const auto ours = decodeAll(bits, codes);
  const auto ff = readSamples(dir.file("ff.raw"));
  const double agreement = snrDb(ff, ours, 0);
  std::printf("G.726 %d kbit/s: ffmpeg's stream, our decoder vs ffmpeg's %.1f dB, vs input %.1f dB\n", bits * 8,
              agreement, snrDb(pcm, ours, 400));
  if (GetParam().ffmpegAgrees) {
    EXPECT_GT(agreement, 20.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, G726Ffmpeg,
                         testing::Values(RateCase{2, 18.0, true}, RateCase{3, 20.0, true}, RateCase{4, 25.0, true},
                                         RateCase{5, 30.0, true}),
                         [](const auto& info) { return std::to_string(info.param.bits * 8) + "k"; });

// Low first is ffmpeg's "g726le": our low-first stream decodes there as ours does, at every rate.
class G726FfmpegLe : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!haveTool("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  }
  TempDir dir;
};

TEST_P(G726FfmpegLe, OurLowFirstStreamDecodesWithG726le) {
  const int bits = GetParam();
  const auto pcm = speechLike(16000);
  codec::G726State st;
  ASSERT_TRUE(codec::g726Reset(st, bits, codec::G726Order::LowFirst));
  std::vector<uint8_t> codes(codec::g726PackedBytes(bits, pcm.size()));
  ASSERT_EQ(int(codes.size()), codec::g726Encode(st, pcm.data(), pcm.size(), codes.data()));
  writeAll(dir.file("le.g726"), codes.data(), codes.size());
  ASSERT_EQ(0, run("ffmpeg -v error -y -f g726le -code_size " + std::to_string(bits) + " -sample_rate 8000 -i " +
                   dir.file("le.g726") + " -f s16le -acodec pcm_s16le " + dir.file("le.raw")));
  const auto ff = readSamples(dir.file("le.raw"));
  codec::G726State dec;
  EXPECT_TRUE(codec::g726Reset(dec, bits, codec::G726Order::LowFirst));
  std::vector<int16_t> ours(codes.size() * 8 / size_t(bits));
  ASSERT_EQ(int(ours.size()), codec::g726Decode(dec, codes.data(), codes.size(), ours.data()));
  EXPECT_GT(snrDb(ff, ours, 0), 20.0);
  EXPECT_GT(snrDb(pcm, ours, 400), 15.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, G726FfmpegLe, testing::Values(2, 3, 4, 5),
                         [](const auto& info) { return std::to_string(info.param * 8) + "k"; });

struct Packing {
  int bits;
  std::vector<uint8_t> bytes;
};

// Each row's bytes hold the codes 0, 1, 2, ... in the given order.
void expectCodesInOrder(const std::vector<Packing>& rows, codec::G726Order order) {
  for (const Packing& row : rows) {
    codec::G726State packed, single;
    EXPECT_TRUE(codec::g726Reset(packed, row.bits, order));
    EXPECT_TRUE(codec::g726Reset(single, row.bits));
    const size_t codes = size_t{1} << row.bits;
    std::vector<int16_t> fromBytes(codes);
    ASSERT_EQ(static_cast<int>(codes), codec::g726Decode(packed, row.bytes.data(), row.bytes.size(), fromBytes.data()));
    for (size_t code = 0; code < codes; ++code)
      EXPECT_EQ(codec::g726DecodeSample(single, static_cast<uint8_t>(code)), fromBytes[code])
          << row.bits << ":" << code;
  }
}

// The encoded bytes of three samples at 24 kbit/s: the second byte holds one bit of codes.
std::vector<uint8_t> threeCodes(codec::G726Order order) {
  codec::G726State st;
  EXPECT_TRUE(codec::g726Reset(st, 3, order));
  const int16_t pcm[3] = {12000, -12000, 12000};
  std::vector<uint8_t> out = {0xFF, 0xFF};
  EXPECT_EQ(2, codec::g726Encode(st, pcm, 3, out.data()));
  return out;
}

TEST(G726, CodesArePackedMostSignificantFirst) {
  // Each stream holds the codes 0, 1, 2, ... from the top bit down, running on across bytes.
  expectCodesInOrder({{2, {0x1B}}, {3, {0x05, 0x39, 0x77}}, {4, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}}},
                     codec::G726Order::HighFirst);
  // A tail shorter than a byte sits in the top bits.
  EXPECT_EQ(0, threeCodes(codec::G726Order::HighFirst)[1] & 0x7F);
}

TEST(G726, LowFirstTakesTheCodesFromTheLowBitsUp) {
  // The same codes from the low bit up, running on across bytes.
  expectCodesInOrder({{2, {0xE4}}, {3, {0x88, 0xC6, 0xFA}}, {4, {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE}}},
                     codec::G726Order::LowFirst);
  // A short tail sits in the low bits.
  EXPECT_EQ(0, threeCodes(codec::G726Order::LowFirst)[1] & 0xFE);
}

TEST(G726, ChunkSizesAndResetGiveRepeatableOutput) {
  const auto pcm = speechLike(1280);
  const auto codes = encodeAll(2, pcm);
  ASSERT_EQ(320u, codes.size());  // 16 kbit/s: four samples a byte
  const auto first = decodeAll(2, codes);
  EXPECT_EQ(1280u, first.size());
  EXPECT_EQ(first, decodeAll(2, codes));
  codec::G726State st;
  EXPECT_TRUE(codec::g726Reset(st, 2));
  int16_t out[4];
  EXPECT_EQ(0, codec::g726Decode(st, codes.data(), 0, out));
  EXPECT_EQ(-1, codec::g726Decode(st, nullptr, 1, out));
  EXPECT_EQ(-1, codec::g726Encode(st, nullptr, 1, codes.empty() ? nullptr : const_cast<uint8_t*>(codes.data())));
  codec::G726State never{};
  EXPECT_EQ(-1, codec::g726Decode(never, codes.data(), codes.size(), out));
  EXPECT_FALSE(codec::g726Reset(st, 1));
  EXPECT_FALSE(codec::g726Reset(st, 6));
}

TEST(G726, ExtremeInputStaysBounded) {
  // Full-scale square waves and silence must neither overflow nor get stuck.
  std::vector<int16_t> pcm;
  for (int i = 0; i < 8000; ++i) pcm.push_back(static_cast<int16_t>((i / 4) % 2 ? 32767 : -32768));
  pcm.insert(pcm.end(), 4000, 0);
  for (int bits = 2; bits <= 5; ++bits) {
    const auto out = decodeAll(bits, encodeAll(bits, pcm));
    // After the silence settles the output is near zero again.
    int peak = 0;
    for (size_t i = out.size() - 1000; i < out.size(); ++i) peak = std::max(peak, std::abs(int(out[i])));
    EXPECT_LT(peak, 64) << bits;
  }
}

}  // namespace
