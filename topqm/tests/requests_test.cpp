// Requests the clients send and the ack they read.
#include <gtest/gtest.h>

#include "topqm/topq_ack.h"
#include "topqm/topq_constants.h"
#include "topqm/topq_search_request.h"
#include "topqm/topq_set_network_request.h"

namespace topq {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SearchRequest, NineBytesAsOnTheWire) {
  const auto s = buildSearchRequest(TOPQ_CMD_SEARCH, 0xFF);
  EXPECT_EQ(Bytes(s.begin(), s.end()), (Bytes{'A', 'D', 'C', 'T', 2, 9, 0, 3, 0xFF}));
  const auto r = buildSearchRequest(TOPQ_CMD_REMOTE_SEARCH, 0xFF);
  EXPECT_EQ(Bytes(r.begin(), r.end()), (Bytes{'A', 'D', 'C', 'T', 2, 9, 0, 0x83, 0xFF}));
}

TopqSetNetworkParams params(int type) {
  TopqSetNetworkParams p;
  p.mac = {1, 2, 3, 4, 5, 6};
  p.streamerType = 0x21;
  p.networkType = type;
  p.userName = "admin";
  for (std::size_t i = 0; i < p.credential.size(); ++i) p.credential[i] = static_cast<std::uint8_t>(0xC0 + i);
  p.ip = {192, 168, 0, 50};
  p.netmask = {255, 255, 255, 0};
  p.gateway = {192, 168, 0, 1};
  p.dns = {8, 8, 4, 4};
  p.pppoe.text1 = "user";
  p.pppoe.text2 = "pass";
  p.pppoe.text3 = "isp";
  p.pppoe.value1 = 0x01020304;
  p.pppoe.value2 = 9;
  p.pppoe.value3 = 0x0A0B0C0D;
  return p;
}

TEST(SetNetworkRequest, LayoutByNetworkType) {
  const auto dhcp = buildSetNetworkRequest(params(0));
  ASSERT_TRUE(dhcp);
  ASSERT_EQ(dhcp->size(), 46u);
  EXPECT_EQ(Bytes(dhcp->begin(), dhcp->begin() + 8), (Bytes{'A', 'D', 'C', 'T', 2, 46, 0, 4}));
  EXPECT_EQ((*dhcp)[8], 0x21);
  EXPECT_EQ(Bytes(dhcp->begin() + 9, dhcp->begin() + 15), (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ((*dhcp)[15], 0);
  EXPECT_EQ(Bytes(dhcp->begin() + 16, dhcp->begin() + 24), (Bytes{'a', 'd', 'm', 'i', 'n', 0, 0, 0}));
  EXPECT_EQ((*dhcp)[24], 0xC0);
  EXPECT_EQ((*dhcp)[45], 0xC0 + 21);

  const auto fixed = buildSetNetworkRequest(params(1));
  ASSERT_TRUE(fixed);
  ASSERT_EQ(fixed->size(), 62u);
  EXPECT_EQ((*fixed)[5], 62);
  EXPECT_EQ(Bytes(fixed->begin() + 46, fixed->end()),
            (Bytes{192, 168, 0, 50, 255, 255, 255, 0, 192, 168, 0, 1, 8, 8, 4, 4}));

  const auto pppoe = buildSetNetworkRequest(params(2));
  ASSERT_TRUE(pppoe);
  ASSERT_EQ(pppoe->size(), 58u + 4 + 4 + 3);
  EXPECT_EQ(Bytes(pppoe->begin() + 46, pppoe->begin() + 51), (Bytes{4, 'u', 's', 'e', 'r'}));
  EXPECT_EQ(Bytes(pppoe->end() - 9, pppoe->end()), (Bytes{4, 3, 2, 1, 9, 0x0D, 0x0C, 0x0B, 0x0A}));
}

TEST(SetNetworkRequest, EightCharacterUserHasNoTerminatorAndLongerIsCut) {
  auto p = params(0);
  p.userName = "administrator";
  const auto d = buildSetNetworkRequest(p);
  ASSERT_TRUE(d);
  EXPECT_EQ(std::string(d->begin() + 16, d->begin() + 24), "administ");
  EXPECT_EQ((*d)[24], 0xC0);
}

TEST(SetNetworkRequest, UnknownNetworkTypeRefused) {
  EXPECT_FALSE(buildSetNetworkRequest(params(3)));
  EXPECT_FALSE(buildSetNetworkRequest(params(-1)));
}

TEST(Ack, ResultOrInvalid) {
  EXPECT_EQ(readAck(Bytes{'T', 'O', 'P', 'Q', 2, 8, 0, 0}), TOPQ_RESULT_OK);
  EXPECT_EQ(readAck(Bytes{'T', 'O', 'P', 'Q', 2, 8, 0, 2}), TOPQ_RESULT_AUTH);
  EXPECT_EQ(readAck(Bytes{'T', 'O', 'P', 'Q', 2, 8, 0, 7}), 7);
  EXPECT_EQ(readAck(Bytes{'T', 'O', 'P', 'Q', 2, 9, 0, 0}), -1);
  EXPECT_EQ(readAck(Bytes{'A', 'D', 'C', 'T', 2, 8, 0, 0}), -1);
  EXPECT_EQ(readAck(Bytes{'T', 'O', 'P', 'Q', 2, 8, 0}), -1);
  EXPECT_EQ(readAck(Bytes{}), -1);
}

}  // namespace
}  // namespace topq
