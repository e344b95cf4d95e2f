#include "win/profile_value.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace win {
namespace {

TEST(ProfileInt, ReadsLikeTheWindowsProfileCall) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"", 77},     {"   ", 77},        {"42", 42},        {"  42  ", 42},
      {"-17", -17}, {"+5", 5},          {"12abc", 12},     {"abc", 0},
      {"-", 0},     {"0x1F", 31},       {"0X1f", 31},      {"0x", 0},
      {"007", 7},   {"4294967295", -1}, {"4294967296", 0}, {"2147483648", INT_MIN},
      {"1 2", 1},   {"-0x10", -16},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseProfileInt(c.text, 77), c.expected) << c.text;
}

TEST(ProfileQuotes, OnlyAMatchingPairIsRemoved) {
  EXPECT_EQ(StripProfileQuotes("\"abc\""), "abc");
  EXPECT_EQ(StripProfileQuotes("'abc'"), "abc");
  EXPECT_EQ(StripProfileQuotes("\"abc'"), "\"abc'");
  EXPECT_EQ(StripProfileQuotes("\""), "\"");
  EXPECT_EQ(StripProfileQuotes("\"\""), "");
}

TEST(ProfileStruct, EncodesBytesAndEightBitSum) {
  const std::uint8_t bytes[] = {0x01, 0x02, 0xFF};
  EXPECT_EQ(EncodeProfileStruct(bytes, 3), "0102FF02");
  const std::uint32_t le = 0;
  EXPECT_EQ(EncodeProfileStruct(&le, 4), "0000000000");
  EXPECT_EQ(EncodeProfileStruct(nullptr, 0), "00");
}

TEST(ProfileStruct, RoundTripsEveryByteValue) {
  std::array<std::uint8_t, 256> all{};
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  const std::string text = EncodeProfileStruct(all.data(), all.size());
  std::array<std::uint8_t, 256> back{};
  ASSERT_TRUE(DecodeProfileStruct(text, back.data(), back.size()));
  EXPECT_EQ(back, all);
}

TEST(ProfileStruct, CorruptValuesReadAsMissing) {
  struct Case {
    const char* text;
    std::size_t size;
    bool ok;
  };
  const Case cases[] = {
      {"0102FF02", 3, true},  {"0102ff02", 3, true},   // lower case is read too
      {"0102FF03", 3, false},                          // wrong sum
      {"0102FF0", 3, false},                           // odd length
      {"0102FF02", 2, false}, {"0102FF02", 4, false},  // other size than asked
      {"01G2FF02", 3, false}, {"", 0, false},         {"00", 0, true}, {" 0102FF02", 3, false},
  };
  for (const Case& c : cases) {
    std::uint8_t out[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(DecodeProfileStruct(c.text, out, c.size), c.ok) << c.text << " " << c.size;
    if (!c.ok) {
      EXPECT_EQ(out[0], 0xAA) << "output touched for " << c.text;
    }
  }
  EXPECT_FALSE(DecodeProfileStruct("0102FF03").has_value());
  EXPECT_EQ(DecodeProfileStruct("0102FF02")->size(), 3u);
}

}  // namespace
}  // namespace win
