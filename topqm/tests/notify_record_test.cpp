// The 272-byte record handed to the notify window.
#include <gtest/gtest.h>

#include "topqm/topq_notify_record.h"

namespace topq {
namespace {

TEST(NotifyRecord, FieldsAtTheirOffsets) {
  TopqNotifyRecord r;
  r.ipv4 = {10, 1, 2, 3};
  r.streamerType = 0x21;
  r.mac = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
  r.networkType = 2;
  r.audio = 1;
  r.serverName = std::string(200, 's');
  r.modelName = "QMX";
  r.ipv6 = {0xfe, 0x80};
  const auto b = r.encode();
  ASSERT_EQ(b.size(), 272u);
  EXPECT_EQ(b[0], 10);
  EXPECT_EQ(b[3], 3);
  EXPECT_EQ(b[4], 0x21);
  EXPECT_EQ(b[5], 0xA0);
  EXPECT_EQ(b[10], 0xA5);
  EXPECT_EQ(b[11], 2);
  EXPECT_EQ(b[12], 1);
  EXPECT_EQ(b[13] | b[14] | b[15], 0);
  EXPECT_EQ(b[16], 's');
  EXPECT_EQ(b[16 + 126], 's');
  EXPECT_EQ(b[16 + 127], 0);  // terminated within its field
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[144])), "QMX");
  EXPECT_EQ(b[176], 0xfe);
  EXPECT_EQ(b[177], 0x80);
  for (std::size_t i = 192; i < 272; ++i) EXPECT_EQ(b[i], 0) << i;

  const auto back = TopqNotifyRecord::decode(b);
  EXPECT_EQ(back.serverName, std::string(127, 's'));
  r.serverName.resize(127);
  EXPECT_EQ(back, r);
}

}  // namespace
}  // namespace topq
