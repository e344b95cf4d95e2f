// The one G.726 against spandsp (the standard's arithmetic) at 16, 24 and 32 kbit/s in both code
// orders: spandsp's "left" packing is the wire's high-first order, "right" the recordings'
// low-first. (At 40 kbit/s ours follows ffmpeg's zero-predictor leak: g726_test.cpp holds it there.)
#include <gtest/gtest.h>
#include <spandsp.h>

#include <random>
#include <string>
#include <vector>

#include "codec/g726.h"
#include "testing/commands.h"
#include "testing/samples.h"
#include "testing/test_files.h"

namespace {

struct Row {
  int bits;
  codec::G726Order order;
  int packing;
};

std::string nameOf(const Row& r) {
  return std::to_string(r.bits * 8) + "k" + (r.order == codec::G726Order::LowFirst ? "LowFirst" : "HighFirst");
}

class G726Spandsp : public testing::TestWithParam<Row> {
 protected:
  std::vector<int16_t> theirs(const std::vector<uint8_t>& codes) const {
    g726_state_t* s = g726_init(nullptr, GetParam().bits * 8000, G726_ENCODING_LINEAR, GetParam().packing);
    std::vector<int16_t> out(codes.size() * 8 / 2 + 8);
    out.resize(size_t(g726_decode(s, out.data(), codes.data(), int(codes.size()))));
    g726_free(s);
    return out;
  }
  std::vector<int16_t> ours(const std::vector<uint8_t>& codes) const {
    codec::G726State st;
    EXPECT_TRUE(codec::g726Reset(st, GetParam().bits, GetParam().order));
    std::vector<int16_t> out(codes.size() * 8 / size_t(GetParam().bits));
    EXPECT_EQ(int(out.size()), codec::g726Decode(st, codes.data(), codes.size(), out.data()));
    return out;
  }
};

// Random codes exercise every quantiser level, the transition detector and the limits.
TEST_P(G726Spandsp, RandomCodesMatchBitForBitSaveClipping) {
  std::mt19937 gen(unsigned(GetParam().bits * 11 + int(GetParam().order)));
  std::vector<uint8_t> codes(15000);
  for (auto& b : codes) b = uint8_t(gen());
  const auto a = ours(codes), b = theirs(codes);
  ASSERT_EQ(a.size(), b.size());
  size_t clipped = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    // spandsp lets an out-of-range signal wrap; ours holds it at the limit.
    ASSERT_TRUE(a[i] == 32767 || a[i] == -32768) << "sample " << i << ": " << a[i] << " vs " << b[i];
    ++clipped;
  }
  EXPECT_LT(clipped, a.size() / 10);
}

// Our encoder's stream, packed in the row's order, is spandsp's decoder's input.
TEST_P(G726Spandsp, OurEncodingDecodesAlikeInSpandsp) {
  const auto pcm = zpt::test::speechLike(8000);
  codec::G726State st;
  ASSERT_TRUE(codec::g726Reset(st, GetParam().bits, GetParam().order));
  std::vector<uint8_t> codes(codec::g726PackedBytes(GetParam().bits, pcm.size()));
  ASSERT_EQ(int(codes.size()), codec::g726Encode(st, pcm.data(), pcm.size(), codes.data()));
  const auto a = ours(codes), b = theirs(codes);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a, b);
  EXPECT_GT(zpt::test::snrDb(pcm, a, 400), 15.0);
}

INSTANTIATE_TEST_SUITE_P(RatesAndOrders, G726Spandsp,
                         testing::Values(Row{2, codec::G726Order::HighFirst, G726_PACKING_LEFT},
                                         Row{3, codec::G726Order::HighFirst, G726_PACKING_LEFT},
                                         Row{4, codec::G726Order::HighFirst, G726_PACKING_LEFT},
                                         Row{2, codec::G726Order::LowFirst, G726_PACKING_RIGHT},
                                         Row{3, codec::G726Order::LowFirst, G726_PACKING_RIGHT},
                                         Row{4, codec::G726Order::LowFirst, G726_PACKING_RIGHT}),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
