#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "netsource/netlib/qlv_api.h"

namespace {

TEST(QlvCredential, TextFormRoundTrip) {
  char hex[64];
  ASSERT_EQ(QLV_CredentialToHex("wasp", hex, nullptr), 0);
  std::uint8_t block[32], plain[32];
  ASSERT_EQ(QLV_HexToBytes(hex, block, 64), 32);
  ASSERT_EQ(QLV_CredentialFromHex(block, plain), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(plain + 16), "wasp");
  for (int i = 2; i < 16; ++i) EXPECT_EQ(plain[i], 0) << i;
}

TEST(QlvCredential, HexReaderRefusesWhatItCannotRead) {
  std::uint8_t out[4];
  EXPECT_EQ(QLV_HexToBytes("12G4", out, 4), -1);
  EXPECT_EQ(QLV_HexToBytes("123", out, 3), -1);
  EXPECT_EQ(QLV_HexToBytes(nullptr, out, 4), 0);
  EXPECT_EQ(QLV_HexToBytes("1234", nullptr, 4), 0);
}

TEST(QlvCredential, PasswordLimits) {
  std::uint8_t block[32];
  EXPECT_EQ(QLV_MakeCredentialBlock("123456789012345", block, nullptr), 0);
  EXPECT_EQ(QLV_MakeCredentialBlock("1234567890123456", block, nullptr), -1);
}

TEST(FastCopy, EqualsPlainCopy) {
  QLV_InitFastCopy();
  QLV_InitFastCopy();
  std::vector<std::uint8_t> src(1000), dst(1000, 0);
  for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 7);
  for (std::size_t len : {0u, 1u, 3u, 80u, 81u, 998u}) {
    std::fill(dst.begin(), dst.end(), 0);
    QLV_FastCopy(dst.data() + 1, src.data(), len);
    EXPECT_EQ(std::memcmp(dst.data() + 1, src.data(), len), 0) << len;
    EXPECT_EQ(dst[len + 1], 0) << len;
  }
}

}  // namespace

namespace {

TEST(QlvApi, NullSessionAndLongTexts) {
  EXPECT_EQ(QLV_StreamSessionStep(nullptr), -1);
  EXPECT_EQ(QLV_WaitStreamSocket(nullptr, 0, 0), -1);
  EXPECT_EQ(QLV_RecvStreamMsg(nullptr), -1);
  EXPECT_EQ(QLV_SendControl(nullptr, "SFPS", nullptr, 0), -1);
  EXPECT_EQ(QLV_SendAudio(nullptr, nullptr, 0), -1);
  EXPECT_EQ(QLV_SendLogout(nullptr), -1);
  EXPECT_EQ(QLV_CloseStreamSession(nullptr), -1);
  EXPECT_EQ(QLV_DestroyStreamSession(nullptr), 0);
  EXPECT_EQ(QLV_CreateStreamSession("h", 1852, nullptr, "user", "1234567890123456", 3), nullptr);
  QLVStreamSession* s = QLV_CreateStreamSession("h", 1852, "", "user", "pw", 3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->state(), netlib::kStateConnect);
  EXPECT_EQ(QLV_SendControl(s, "SFPS", "abcd", 4), -2);  // no socket yet
  EXPECT_EQ(QLV_SendLogout(s), -2);
  EXPECT_EQ(QLV_WaitStreamSocket(s, 0, 0), 1);  // state 0: nothing to wait for
  EXPECT_EQ(QLV_DestroyStreamSession(s), 0);
}

}  // namespace
