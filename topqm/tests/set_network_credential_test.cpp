// The 22 credential bytes of a network-setting request, taken from a real block.
#include <gtest/gtest.h>

#include "credential/credential_block.h"
#include "topqm/topq_set_network_request.h"

namespace {

TEST(SetNetworkCredential, MaskedPasswordThenSixMasks) {
  credential::Block block{};
  ASSERT_EQ(credential::makeBlockWithHead("admin99", 0x3C5A, nullptr, block), 0);
  topq::TopqSetNetworkParams p;
  p.networkType = 1;
  std::copy_n(block.begin(), topq::kCredentialPrefixSize, p.credential.begin());
  const auto d = topq::buildSetNetworkRequest(p);
  ASSERT_TRUE(d);
  const std::uint8_t mask = 0x5A;  // byte 0 of the head, little-endian
  // Bytes 0..15 of the block: the password area, reversed and masked.
  const std::string password = "admin99";
  for (std::size_t i = 0; i < 16; ++i) {
    const std::uint8_t plain = 15 - i < password.size() ? static_cast<std::uint8_t>(password[15 - i]) : 0;
    EXPECT_EQ((*d)[24 + i], plain ^ mask) << i;
  }
  for (std::size_t i = 16; i < 22; ++i) EXPECT_EQ((*d)[24 + i], mask) << i;
  EXPECT_EQ(d->size(), 62u);
}

}  // namespace
