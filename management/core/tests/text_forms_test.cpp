// Address texts, the range rule, IP-assignment lines and MAC texts.
#include <gtest/gtest.h>

#include <fstream>

#include "management/core/ip_file.h"
#include "management/core/ip_range.h"
#include "management/core/ipv4_text.h"
#include "management/core/mac_text.h"

namespace mqt {
namespace {

TEST(Ipv4Text, OneToThreeDigitsUpTo255InFourGroups) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"192.168.1.11", true},    {"0.0.0.0", true},    {"255.255.255.255", true},
               {"300.1.1.1", false},      {"1.1.1.256", false}, {"1..1.1", false},
               {"1.1.1", false},          {"1.1.1.1.1", false}, {"1.1.1.0001", false},
               {"01.1.1.1", true},        {"", false},          {"1.1.1.1 ", false},
               {"a.1.1.1", false},        {"1.1.1.", false},    {".1.1.1", false},
               {"999.999.999.999", false}};
  for (const Case& c : cases) EXPECT_EQ(IsIpv4Text(c.text), c.ok) << c.text;
  Ipv4 a{9, 9, 9, 9};
  EXPECT_FALSE(ParseIpv4("300.1.1.1", a));
  EXPECT_EQ(a, (Ipv4{9, 9, 9, 9}));  // untouched
  ASSERT_TRUE(ParseIpv4("10.0.12.254", a));
  EXPECT_EQ(FormatIpv4(a), "10.0.12.254");
}

TEST(IpRange, EndsAtTheEndAddressOrPoint254AndSkipsNetworkAndBroadcast) {
  const Ipv4 mask24{255, 255, 255, 0};
  auto r = RangeAddresses({192, 168, 1, 11}, {192, 168, 1, 13}, mask24);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2], (Ipv4{192, 168, 1, 13}));
  r = RangeAddresses({192, 168, 1, 250}, {192, 168, 1, 255}, mask24);  // the default end
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r.back(), (Ipv4{192, 168, 1, 254}));
  r = RangeAddresses({192, 168, 1, 0}, {192, 168, 9, 9}, mask24);  // end in another network
  EXPECT_EQ(r.front(), (Ipv4{192, 168, 1, 1}));
  EXPECT_EQ(r.size(), 254u);
  r = RangeAddresses({10, 0, 0, 120}, {10, 0, 0, 130}, {255, 255, 255, 128});
  for (const Ipv4& a : r) {
    EXPECT_NE(a[3], 127);  // broadcast of the first half
    EXPECT_NE(a[3], 128);  // network of the second
  }
  EXPECT_EQ(r.size(), 9u);
  EXPECT_TRUE(RangeAddresses({10, 0, 0, 20}, {10, 0, 0, 10}, mask24).empty());
}

TEST(IpFile, LinesCountOnlyWithSixBoundedWordsAKnownTypeAndValidAddresses) {
  struct Case {
    std::string line;
    bool counts;
  } cases[] = {
      {"00:1A:2B:00:00:01 STATIC 10.0.0.5 255.255.255.0 10.0.0.1 10.0.0.1", true},
      {"00:1A:2B:00:00:01\tdhcp\t10.0.0.5\t255.255.255.0\t10.0.0.1\t10.0.0.1\r", true},
      {"00:1a:2b:00:00:01 Static 10.0.0.5 255.255.255.0 10.0.0.1 10.0.0.1", true},  // counts, matches nothing
      {"00:1A:2B:00:00:01 STATIC 10.0.0.5 255.255.255.0 10.0.0.1", false},          // five words
      {"00:1A:2B:00:00:01 STATIC 10.0.0.5 255.255.255.0 10.0.0.1 10.0.0.1 x", false},
      {"00:1A:2B:00:00:01 PPPOE 10.0.0.5 255.255.255.0 10.0.0.1 10.0.0.1", false},
      {"00:1A:2B:00:00:01 STATIC 300.1.1.1 255.255.255.0 10.0.0.1 10.0.0.1", false},
      {"00:1A:2B:00:00:01 STATIC 10.0.0.5 2555.255.255.0 10.0.0.1 10.0.0.1", false},  // four digits
      {std::string(64, 'A') + " STATIC 10.0.0.5 255.255.255.0 10.0.0.1 10.0.0.1", false},
      {"", false},
  };
  for (const Case& c : cases) {
    IpFileLine l;
    EXPECT_EQ(ParseIpFileLine(c.line, l), c.counts) << c.line;
  }
  IpFileLine l;
  ASSERT_TRUE(ParseIpFileLine("00:1A:2B:00:00:01 dHcP 10.0.0.5 255.255.255.0 10.0.0.1 8.8.4.4", l));
  EXPECT_FALSE(l.isStatic);
  EXPECT_EQ(l.dns, (Ipv4{8, 8, 4, 4}));
}

TEST(IpFile, ReadsEveryCountingLineAndSkipsOverlongOnes) {
  const std::string path = testing::TempDir() + "mqt_ipfile.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << "# MAC TYPE IP MASK GW DNS\n";
    out << "00:1A:2B:00:00:01 STATIC 10.0.0.5 255.255.255.0 10.0.0.1 10.0.0.1\n";
    out << std::string(3000, ' ') << "00:1A:2B:00:00:02 STATIC 10.0.0.6 255.255.255.0 10.0.0.1 10.0.0.1\n";
    out << "00:1A:2B:00:00:03 DHCP 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0";  // no line end
  }
  bool opened = false;
  const auto lines = ReadIpFile(path, &opened);
  EXPECT_TRUE(opened);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].mac, "00:1A:2B:00:00:01");
  EXPECT_EQ(lines[1].mac, "00:1A:2B:00:00:03");
  ReadIpFile(path + ".absent", &opened);
  EXPECT_FALSE(opened);
}

TEST(MacText, ListAndFileForms) {
  const Mac m{0x00, 0x1a, 0x2b, 0xc3, 0x04, 0xff};
  EXPECT_EQ(MacListText(m), "00:1A:2B - C3:04:FF");
  EXPECT_EQ(MacFileText(m), "00:1A:2B:C3:04:FF");
  Mac back{};
  ASSERT_TRUE(ParseMac("00:1a:2b:C3:04:ff", back));
  EXPECT_EQ(back, m);
  ASSERT_TRUE(ParseMac(MacListText(m), back));
  EXPECT_EQ(back, m);
  EXPECT_FALSE(ParseMac("00:1A:2B:C3:04", back));
  EXPECT_FALSE(ParseMac("00:1A:2B:C3:04:GG", back));
}

}  // namespace
}  // namespace mqt
