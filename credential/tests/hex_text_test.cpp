#include "credential/hex_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "credential/credential_block.h"

namespace credential {
namespace {

TEST(HexText, WritesUpperCaseHighDigitFirst) {
  const std::uint8_t bytes[] = {0x00, 0x0F, 0xA0, 0xFF, 0x5C};
  char out[10];
  bytesToHex(bytes, sizeof bytes, out);
  EXPECT_EQ(std::string(out, 10), "000FA0FF5C");
}

TEST(HexText, ReadsBothCases) {
  std::uint8_t out[3] = {};
  ASSERT_EQ(hexToBytes("aBcD0f", 6, out, sizeof out), 3);
  EXPECT_EQ(out[0], 0xAB);
  EXPECT_EQ(out[1], 0xCD);
  EXPECT_EQ(out[2], 0x0F);
}

struct BadHex {
  const char* text;
  std::size_t capacity;
};

TEST(HexText, RefusesInvalidTextAndWritesNothing) {
  const BadHex cases[] = {
      {"0G", 4}, {"G0", 4}, {"12 4", 4}, {"12-4", 4}, {"0x12", 4}, {"123", 4}, {"1", 4},    {"ab:d", 4},
      {"zz", 4}, {"@@", 4}, {"``", 4},   {"//", 4},   {"::", 4},   {"gg", 4},  {"0011", 1},
  };
  for (const BadHex& c : cases) {
    std::uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(hexToBytes(c.text, std::strlen(c.text), out, c.capacity), -1) << c.text;
    EXPECT_EQ(out[0], 0xEE) << c.text;
  }
  std::uint8_t out[1];
  EXPECT_EQ(hexToBytes(nullptr, 2, out, 1), -1);
  EXPECT_EQ(hexToBytes("00", 2, nullptr, 1), -1);
  EXPECT_EQ(hexToBytes("", 0, out, 1), 0);
}

TEST(HexText, EmbeddedTerminatorIsInvalid) {
  const char text[] = {'1', '2', '\0', '4'};
  std::uint8_t out[2];
  EXPECT_EQ(hexToBytes(text, 4, out, sizeof out), -1);
}

TEST(HexText, BlockFromHexWantsExactlySixtyFourDigits) {
  Block block;
  ASSERT_EQ(makeBlockWithHead("pw", 7, nullptr, block), 0);
  char hex[kHexSize];
  blockToHex(block, hex);
  Block back;
  EXPECT_EQ(blockFromHex(hex, 62, back), -1);
  EXPECT_EQ(blockFromHex(hex, 66, back), -1);
  hex[63] = 'Z';
  EXPECT_EQ(blockFromHex(hex, kHexSize, back), -1);
}

}  // namespace
}  // namespace credential
