#include <gtest/gtest.h>

#include "passwordstore/password_digest.h"
#include "passwordstore/secure_settings.h"

namespace zptsecure {
namespace {

TEST(PasswordDigest, TextInterleavesPasswordAddressAndFixedText) {
  EXPECT_EQ(*digestText("abcd", "ADDR", "#"),
            "ab"
            "ADDR"
            "c"
            "#"
            "d");
  EXPECT_EQ(*digestText("abcde", "ADDR", "#"),
            "abc"
            "e"
            "ADDR"
            "#"
            "d");
  EXPECT_EQ(*digestText("abcdefgh", "ADDR", "#"),
            "ab"
            "ADDR"
            "cde"
            "#"
            "fgh");
  EXPECT_EQ(*digestText("abcdefghi", "ADDR", "#"),
            "abc"
            "ghi"
            "ADDR"
            "#"
            "def");
  EXPECT_EQ(*digestText("abcdefghijkl", "A", "#"),
            "ab"
            "A"
            "cdefg"
            "#"
            "hijkl");
  EXPECT_FALSE(digestText("abc", "A", "#"));
  EXPECT_FALSE(digestText("abcdefghijklm", "A", "#"));
  // The longest text: 12 + 12 + 52 characters.
  EXPECT_EQ(digestText("abcdefghijkl", "001122334455", kDefaultFixedText)->size(), 76u);
}

TEST(PasswordDigest, Md5AsLowerCaseHex) {
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(PasswordDigest, DefaultFixedText) {
  EXPECT_EQ(std::string(kDefaultFixedText).size(), 52u);
  EXPECT_EQ(kDefaultFixedText[0], ' ');
}

}  // namespace
}  // namespace zptsecure
