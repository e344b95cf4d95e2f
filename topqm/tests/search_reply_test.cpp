// The discovery module's reading of search answers.
#include <gtest/gtest.h>

#include <functional>

#include "topqm/testing/reply_builder.h"
#include "topqm/topq_search_reply.h"

namespace topq {
namespace {

using testing::ReplyBuilder;

const TopqPeer kV4 = TopqPeer::fromV4({10, 0, 0, 7});
const TopqPeer kV6 = TopqPeer::fromV6({0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x1a, 0x2b, 0xff, 0xfe, 0x3c, 0x4d, 0x5e});

std::optional<TopqNotifyRecord> parse(const std::vector<std::uint8_t>& d, const TopqPeer& from) {
  // An exact-size heap copy, so that any read past the datagram trips the address sanitizer.
  std::vector<std::uint8_t> exact(d.begin(), d.end());
  exact.shrink_to_fit();
  return parseSearchReply(exact, from);
}

struct Case {
  const char* name;
  std::function<void(ReplyBuilder&)> setup;
  bool fromIpv6;
  bool accepted;
  std::uint32_t audio;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SearchReplyCases : public ::testing::TestWithParam<Case> {};

TEST_P(SearchReplyCases, ParsesAsDevicesSendIt) {
  const Case& c = GetParam();
  ReplyBuilder b;
  c.setup(b);
  const auto r = parse(b.build(c.fromIpv6), c.fromIpv6 ? kV6 : kV4);
  ASSERT_EQ(r.has_value(), c.accepted);
  if (!c.accepted) return;
  EXPECT_EQ(r->audio, c.audio);
  EXPECT_EQ(r->mac, b.mac);
  EXPECT_EQ(r->streamerType, b.streamerType);
  EXPECT_EQ(r->networkType, b.networkType & 0x7F);
}

TopqPppoeSettings pppoe(std::size_t a, std::size_t b, std::size_t c) {
  TopqPppoeSettings s;
  s.text1.assign(a, 'u');
  s.text2.assign(b, 'p');
  s.text3.assign(c, 's');
  s.value1 = 0x01020304;
  s.value2 = 5;
  s.value3 = 0x0A0B0C0D;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SearchReplyCases,
    ::testing::Values(
        Case{"v4_flags0", [](ReplyBuilder& b) { b.addAudio(1); }, false, true, 1},
        Case{"v4_flags13_pppoe",
             [](ReplyBuilder& b) {
               b.flags = 0x13;
               b.third = "third";
               b.pppoe = pppoe(3, 4, 5);
               b.addAudio(1);
             },
             false, true, 1},
        Case{"v6_flags13", [](ReplyBuilder& b) { b.flags = 0x13, b.third = "x", b.addAudio(7); }, true, true, 7},
        Case{"version1_ignores_items", [](ReplyBuilder& b) { b.version = 1, b.addAudio(1); }, false, true, 0},
        Case{"audio_length2_skipped",
             [](ReplyBuilder& b) {
               b.items.push_back({2, {9, 9}});
               b.addAudio(1);
             },
             false, true, 1},
        Case{"first_audio_ends_walk",
             [](ReplyBuilder& b) {
               b.addAudio(0);
               b.addAudio(1);
             },
             false, true, 0},
        Case{"other_items_skipped",
             [](ReplyBuilder& b) {
               b.addPort(8, 80);
               b.items.push_back({0x77, std::vector<std::uint8_t>(30, 0xEE)});
               b.addAudio(1);
             },
             false, true, 1},
        Case{"empty_audio_at_end_reads_0",
             [](ReplyBuilder& b) {
               b.items.push_back({2, {}});
             },
             false, true, 0},
        Case{"empty_audio_before_item_reads_0",
             [](ReplyBuilder& b) {
               b.items.push_back({2, {}});
               b.addPort(9, 0x0101);
             },
             false, true, 0},
        Case{"network_type_bit7_cleared", [](ReplyBuilder& b) { b.networkType = 0x82; }, false, true, 0},
        Case{"kind6_dropped", [](ReplyBuilder& b) { b.kind = 6; }, false, false, 0},
        Case{"length_field_short_dropped", [](ReplyBuilder& b) { b.lengthField = 30; }, false, false, 0},
        Case{"length_field_long_dropped", [](ReplyBuilder& b) { b.lengthField = 900; }, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchReply, ItemsStartWhereTheLayoutSays) {
  // flags 0: 19 + n + m + 12; flags 0x13: + (1 + t) + 16 + (3 + a + b + c + 9) + 1.
  ReplyBuilder b;
  b.model = "M12";
  b.server = "S1234";
  EXPECT_EQ(b.itemsOffset(), 19u + 3 + 5 + 12);
  b.flags = 0x13;
  b.third = "tt";
  b.pppoe = pppoe(3, 4, 5);
  EXPECT_EQ(b.itemsOffset(), 19u + 3 + 5 + (1 + 2) + 16 + (3 + 3 + 4 + 5 + 9) + 1);
  // A misplaced audio item would be read as part of another field: a value 0x5A only shows
  // when the parser lands exactly on the item.
  b.items.push_back({2, {0x5A}});
  const auto r = parse(b.build(), kV4);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->audio, 0x5Au);
}

TEST(SearchReply, NamesAreCutToTheirFields) {
  ReplyBuilder b;
  b.model = std::string(40, 'm');
  b.server = std::string(200, 's');
  const auto r = parse(b.build(), kV4);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->modelName, std::string(31, 'm'));
  EXPECT_EQ(r->serverName, std::string(127, 's'));
}

TEST(SearchReply, SenderAddressByFamily) {
  ReplyBuilder b;
  const auto r4 = parse(b.build(), kV4);
  ASSERT_TRUE(r4);
  EXPECT_EQ(r4->ipv4, kV4.v4);
  EXPECT_EQ(r4->ipv6, (std::array<std::uint8_t, 16>{}));
  const auto r6 = parse(b.build(true), kV6);
  ASSERT_TRUE(r6);
  EXPECT_EQ(r6->ipv4, (std::array<std::uint8_t, 4>{}));
  EXPECT_EQ(r6->ipv6, kV6.v6);
}

TEST(SearchReply, OverlongDatagramDropped) {
  ReplyBuilder b;
  b.items.push_back({0x70, std::vector<std::uint8_t>(255, 1)});
  b.items.push_back({0x70, std::vector<std::uint8_t>(255, 1)});
  b.items.push_back({0x70, std::vector<std::uint8_t>(255, 1)});
  b.items.push_back({0x70, std::vector<std::uint8_t>(255, 1)});
  const auto d = b.build();
  ASSERT_GT(d.size(), 1024u);
  EXPECT_FALSE(parse(d, kV4));
}

// Every prefix of a full answer, with its length field made to match, is read without
// going past it: names and the audio flag only when their bytes arrived whole.
void checkEveryTruncation(bool fromIpv6) {
  ReplyBuilder b;
  b.flags = 0x13;
  b.third = "third text";
  b.pppoe = pppoe(6, 7, 8);
  b.addPort(8, 80);
  b.addAudio(1);
  const auto full = b.build(fromIpv6);
  const std::size_t modelEnd = 18 + b.model.size();
  const std::size_t serverEnd = modelEnd + 1 + b.server.size();
  for (std::size_t k = 0; k < full.size(); ++k) {
    std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(k));
    if (k >= 7) {
      cut[5] = static_cast<std::uint8_t>(k);
      cut[6] = 0;
    }
    const auto r = parse(cut, fromIpv6 ? kV6 : kV4);
    if (k < 17) {
      EXPECT_FALSE(r) << k;
      continue;
    }
    ASSERT_TRUE(r) << k;
    EXPECT_EQ(r->mac, b.mac) << k;
    EXPECT_EQ(r->modelName, k >= modelEnd ? b.model : "") << k;
    EXPECT_EQ(r->serverName, k >= serverEnd ? b.server : "") << k;
    EXPECT_EQ(r->audio, 0u) << k;  // the audio item is the last and never whole here
    // The same prefix with the original length field is not an answer.
    if (k >= 7) {
      cut[5] = full[5];
      cut[6] = full[6];
    }
    EXPECT_FALSE(parse(cut, fromIpv6 ? kV6 : kV4)) << k;
  }
  EXPECT_EQ(parse(full, fromIpv6 ? kV6 : kV4)->audio, 1u);
}

TEST(SearchReply, TruncationAtEveryOffsetV4) { checkEveryTruncation(false); }
TEST(SearchReply, TruncationAtEveryOffsetV6) { checkEveryTruncation(true); }

}  // namespace
}  // namespace topq
