#include "credential/head_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace credential {
namespace {

TEST(HeadGenerator, LeavesTheCRandomStateAlone) {
  std::srand(12345);
  const int expected = std::rand();
  std::srand(12345);
  for (int i = 0; i < 100; ++i) (void)nextHead();
  EXPECT_EQ(std::rand(), expected);
}

TEST(HeadGenerator, SpreadsOverTheWholeRange) {
  // 65,536 draws into 256 buckets of the high byte and 256 of the low byte: every bucket is
  // hit, none is badly over-full.
  HeadGenerator generator(42);
  std::array<int, 256> high{}, low{};
  for (int i = 0; i < 65536; ++i) {
    const std::uint16_t v = generator.next();
    ++high[v >> 8];
    ++low[v & 0xFF];
  }
  for (int i = 0; i < 256; ++i) {
    EXPECT_GT(high[i], 150) << i;
    EXPECT_LT(high[i], 370) << i;
    EXPECT_GT(low[i], 150) << i;
    EXPECT_LT(low[i], 370) << i;
  }
}

TEST(HeadGenerator, SameSeedSameSequence) {
  HeadGenerator a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 32; ++i) {
    const std::uint16_t va = a.next();
    EXPECT_EQ(va, b.next());
    if (va != c.next()) differs = true;
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace credential
