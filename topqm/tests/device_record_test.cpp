// The management tool's reading of search answers (layout by the flags byte, ports from version 3).
#include <gtest/gtest.h>

#include "topqm/testing/reply_builder.h"
#include "topqm/topq_device_record.h"

namespace topq {
namespace {

using testing::ReplyBuilder;

constexpr std::array<std::uint8_t, 4> kSender{10, 0, 0, 9};

int parse(const std::vector<std::uint8_t>& d, TopqDeviceRecord& r) {
  std::vector<std::uint8_t> exact(d.begin(), d.end());
  exact.shrink_to_fit();
  return parseDeviceReply(exact, kSender, r);
}

ReplyBuilder fullAnswer() {
  ReplyBuilder b;
  b.flags = 0x13;
  b.networkType = 0x82;
  b.third = "third";
  b.pppoe.text1 = std::string(40, 'a');
  b.pppoe.text2 = "pw";
  b.pppoe.text3 = "svc";
  b.pppoe.value1 = 0x11223344;
  b.pppoe.value2 = 0x55;
  b.pppoe.value3 = 0x66778899;
  b.extraByte = 0xAB;
  return b;
}

TEST(DeviceReply, ReadsEveryField) {
  ReplyBuilder b = fullAnswer();
  b.version = 3;
  b.addPort(8, 8080);
  b.addPort(9, 1852);
  b.addPort(10, 1853);
  b.addPort(11, 1854);
  b.addAudio(1);
  TopqDeviceRecord r;
  ASSERT_EQ(parse(b.build(), r), kDeviceParsed);
  EXPECT_EQ(r.sender, kSender);
  EXPECT_EQ(r.mac, b.mac);
  EXPECT_EQ(r.networkType, 0x82);  // kept as sent
  EXPECT_EQ(r.thirdText, "third");
  EXPECT_EQ(r.ip, b.ip);
  EXPECT_EQ(r.dns, b.dns);
  EXPECT_EQ(r.pppoe.text1, std::string(31, 'a'));
  EXPECT_EQ(r.pppoe.text3, "svc");
  EXPECT_EQ(r.pppoe.value1, 0x11223344u);
  EXPECT_EQ(r.pppoe.value2, 0x55);
  EXPECT_EQ(r.pppoe.value3, 0x66778899u);
  EXPECT_EQ(r.flag4Byte, 0xABu);
  EXPECT_EQ(r.audio, 1u);
  EXPECT_EQ(r.webPort, 8080);
  EXPECT_EQ(r.streamPorts, (std::array<std::uint16_t, 3>{1852, 1853, 1854}));
}

// Each flag bit announces its part; the items are found behind exactly what was announced.
TEST(DeviceReply, LayoutFollowsTheFlagsByte) {
  for (std::uint8_t flags : {0x00, 0x01, 0x02, 0x10, 0x13}) {
    ReplyBuilder b = fullAnswer();
    b.flags = flags;
    b.version = 3;
    b.addPort(8, 8081);
    b.addPort(9, 40000);
    TopqDeviceRecord r;
    ASSERT_EQ(parse(b.build(), r), kDeviceParsed) << int(flags);
    EXPECT_EQ(r.webPort, 8081) << int(flags);
    EXPECT_EQ(r.streamPorts[0], 40000) << int(flags);
    EXPECT_EQ(r.ip, b.ip) << int(flags);
    EXPECT_EQ(r.thirdText, flags & 1 ? "third" : "") << int(flags);
    EXPECT_EQ(r.dns, ((flags & 2) ? b.dns : std::array<std::uint8_t, 4>{})) << int(flags);
    EXPECT_EQ(r.flag4Byte, flags & 0x10 ? 0xABu : 0u) << int(flags);
  }
}

TEST(DeviceReply, PortsNeedVersion3AndTwoBytes) {
  ReplyBuilder b = fullAnswer();
  b.version = 2;
  b.addPort(8, 8080);
  TopqDeviceRecord r;
  ASSERT_EQ(parse(b.build(), r), kDeviceParsed);
  EXPECT_EQ(r.webPort, 0);
  b.version = 3;
  b.items = {{8, {0x50}}, {9, {0x3C, 0x07}}};
  ASSERT_EQ(parse(b.build(), r), kDeviceParsed);
  EXPECT_EQ(r.webPort, 0);
  EXPECT_EQ(r.streamPorts[0], 1852);
}

TEST(DeviceReply, AudioFromEveryItemOfType2) {
  ReplyBuilder b = fullAnswer();
  b.items = {{2, {0}}, {2, {4, 9}}};
  TopqDeviceRecord r;
  ASSERT_EQ(parse(b.build(), r), kDeviceParsed);
  EXPECT_EQ(r.audio, 4u);
  b.items.push_back({2, {}});
  ASSERT_EQ(parse(b.build(), r), kDeviceParsed);
  EXPECT_EQ(r.audio, 0u);
}

TEST(DeviceReply, ResultCodesInTestOrder) {
  TopqDeviceRecord r;
  ReplyBuilder b = fullAnswer();
  auto d = b.build();
  d[0] = 'X';
  d[5] = 0;  // the tag is tested first
  EXPECT_EQ(parse(d, r), kBadTag);
  b.kind = 3;
  b.lengthField = 5;
  EXPECT_EQ(parse(b.build(), r), kNotDeviceAnswer);
  b.kind = 5;
  EXPECT_EQ(parse(b.build(), r), kBadLength);
  EXPECT_EQ(parse({'T', 'O', 'P'}, r), kBadTag);
}

TEST(DeviceReply, TruncationAtEveryOffset) {
  ReplyBuilder b = fullAnswer();
  b.version = 3;
  b.addPort(8, 8080);
  b.addAudio(1);
  const auto full = b.build();
  for (std::size_t k = 0; k < full.size(); ++k) {
    std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(k));
    if (k >= 7) {
      cut[5] = static_cast<std::uint8_t>(k);
      cut[6] = 0;
    }
    TopqDeviceRecord r;
    const int rc = parse(cut, r);
    if (k < 17) {
      EXPECT_LE(rc, 0) << k;
      continue;
    }
    ASSERT_EQ(rc, kDeviceParsed) << k;
    EXPECT_EQ(r.audio, 0u) << k;
    if (k < full.size() - 4) {
      EXPECT_EQ(r.webPort, 0) << k;
    }
  }
}

}  // namespace
}  // namespace topq
