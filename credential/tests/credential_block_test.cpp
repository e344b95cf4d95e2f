#include "credential/credential_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "credential/hex_text.h"

namespace credential {
namespace {

TEST(CredentialBlock, RoundTripForEveryHead) {
  const std::uint8_t caller[kCallerSize] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0xFE};
  const char* passwords[] = {"", "wasp", "123456789012345"};
  for (const char* password : passwords) {
    for (std::uint32_t head = 0; head <= 0xFFFF; ++head) {
      Block plain;
      ASSERT_EQ(buildPlainBlock(password, static_cast<std::uint16_t>(head), caller, plain), 0);
      Block block;
      ASSERT_EQ(makeBlockWithHead(password, static_cast<std::uint16_t>(head), caller, block), 0);

      char hex[kHexSize];
      blockToHex(block, hex);
      Block fromText;
      ASSERT_EQ(blockFromHex(hex, kHexSize, fromText), 0);
      ASSERT_EQ(fromText, block);

      unscramble(fromText);
      ASSERT_EQ(fromText, plain) << "head " << head;
      char back[kMaxPasswordLength + 1];
      passwordOf(fromText, back);
      ASSERT_STREQ(back, password);
    }
  }
}

TEST(CredentialBlock, EmptyPasswordShowsTheMaskInItsZeroBytes) {
  Block block;
  ASSERT_EQ(makeBlockWithHead("", 0xA55A, nullptr, block), 0);
  for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(block[i], 0x5A) << i;
  EXPECT_EQ(block[30], 0xA5);  // the head's high byte is never masked
  EXPECT_EQ(block[31], 0x5A);
}

TEST(CredentialBlock, KnownBlockOfAPassword) {
  // Worked by hand: head 0x1234, password "ab", zero caller bytes.
  Block block;
  ASSERT_EQ(makeBlockWithHead("ab", 0x1234, nullptr, block), 0);
  char hex[kHexSize + 1] = {};
  blockToHex(block, hex);
  // Plain: 34 12 00*14 61 62 00*14; masked with 0x34 from byte 2; then reversed.
  std::string expected;
  for (int i = 0; i < 14; ++i) expected += "34";
  expected += "5655";
  for (int i = 0; i < 14; ++i) expected += "34";
  expected += "1234";
  EXPECT_EQ(std::string(hex), expected);
}

TEST(CredentialBlock, RefusesMissingOrTooLongPassword) {
  Block block;
  block.fill(0xEE);
  EXPECT_EQ(makeBlock(nullptr, nullptr, block), -1);
  EXPECT_EQ(makeBlock("1234567890123456", nullptr, block), -1);
  Block untouched;
  untouched.fill(0xEE);
  EXPECT_EQ(block, untouched);
  EXPECT_EQ(makeBlock("123456789012345", nullptr, block), 0);
}

TEST(CredentialBlock, FreshHeadsDifferWithinOneSecond) {
  // The process-wide generator is not reseeded per call: blocks made back to back differ.
  int distinct = 0;
  Block first;
  ASSERT_EQ(makeBlock("wasp", nullptr, first), 0);
  for (int i = 0; i < 16; ++i) {
    Block next;
    ASSERT_EQ(makeBlock("wasp", nullptr, next), 0);
    if (next != first) ++distinct;
  }
  EXPECT_GE(distinct, 15);
}

TEST(CredentialBlock, UnterminatedPasswordFieldGivesFifteenCharacters) {
  Block plain;
  plain.fill('x');
  char out[kMaxPasswordLength + 1];
  passwordOf(plain, out);
  EXPECT_EQ(std::strlen(out), kMaxPasswordLength);
}

}  // namespace
}  // namespace credential
