// The clock and output texts, the synchronisation count, the remote controller's settings and
// the serial bytes as camera commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "manager/core/device_texts.h"
#include "manager/core/schedule_time.h"

namespace {

using namespace mgr;

// Local time of the zone in TZ for the test's span.
class InZone {
 public:
  explicit InZone(const char* zone) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~InZone() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(TimeSyncText, LocalDateAndTimeYearLowByteFirst) {
  InZone seoul("Asia/Seoul");
  EXPECT_EQ(TimeSyncText(LocalTime(2012, 4, 12, 18, 19, 31)), "DC07040C12131F");
  // The same instant in Seoul (UTC+9): 2027-01-04 00:30:05 UTC is 09:30:05 there.
  std::tm tm{};
  const std::time_t t = 1799022605;
  localtime_r(&t, &tm);
  EXPECT_EQ(tm.tm_hour, 9);
  EXPECT_EQ(TimeSyncText(t), "EB070104091E05");
  EXPECT_EQ(TimeSyncText(LocalTime(1999, 12, 31, 23, 59, 59)), "CF070C1F173B3B");
}

TEST(OutputText, MaskLowByteFirstAllAndNone) {
  struct Case {
    int index;
    bool on;
    const char* text;
  };
  const Case cases[] = {
      {0, true, "01020100FF"},  {3, true, "010208 00FF"}, {7, false, "0103800 0FF"}, {8, true, "0102000 1FF"},
      {9, false, "01030002FF"}, {15, true, "01020080FF"}, {16, false, "0103FFFFFF"}, {17, true, "0102FFFFFF"},
  };
  for (const Case& c : cases) {
    std::string want;
    for (const char* p = c.text; *p; ++p)
      if (*p != ' ') want += *p;
    EXPECT_EQ(OutputText(c.index, c.on), want) << c.index;
  }
  EXPECT_EQ(OutputText(18, true), "");
  EXPECT_EQ(OutputText(40, false), "");
  EXPECT_EQ(OutputText(-1, true), "");
}

TEST(TimeSyncCounter, EverySecPlusOneSeconds) {
  TimeSyncCounter c;
  std::vector<int> sent;
  for (int tick = 1; tick <= 200; ++tick)
    if (c.Tick(60)) sent.push_back(tick);
  EXPECT_EQ(sent, (std::vector<int>{61, 122, 183}));
}

TEST(RemoteSerial, FixedIndexesAndPortRange) {
  const RemoteSerialSettings s = RemoteSerial(2);
  EXPECT_EQ(s.portNumber, 3);
  EXPECT_EQ(s.line.baudRate, 9600u);
  EXPECT_EQ(s.line.byteSize, 8);
  EXPECT_EQ(s.line.parity, win::NOPARITY);
  EXPECT_EQ(s.line.stopBits, win::ONESTOPBIT);
  EXPECT_EQ(RemoteSerial(10).portNumber, 11);  // COM11
  EXPECT_EQ(RemoteSerial(11).portNumber, 1);
  EXPECT_EQ(RemoteSerial(0, 2).line.baudRate, 14400u);
  EXPECT_EQ(RemoteSerial(0, 5).line.baudRate, 56000u);
  EXPECT_EQ(RemoteSerial(0, 9).line.baudRate, 9600u);
  EXPECT_EQ(RemoteSerial(0, 1, 0).line.byteSize, 5);
}

TEST(SerialPieces, InOrderAtMost255Bytes) {
  const std::uint8_t three[] = {0x01, 0xA0, 0xFF};
  auto p = SerialPieces(three, 3);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].hex, "01A0FF");
  EXPECT_EQ(p[0].size, 3);
  std::vector<std::uint8_t> many(4096);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<std::uint8_t>(i * 13);
  p = SerialPieces(many.data(), many.size());
  ASSERT_EQ(p.size(), 17u);  // 16 x 255 + 16
  std::string all;
  int total = 0;
  for (const SerialPiece& piece : p) {
    EXPECT_LE(piece.size, 255);
    EXPECT_EQ(piece.hex.size(), 2u * piece.size);
    all += piece.hex;
    total += piece.size;
  }
  EXPECT_EQ(total, 4096);
  EXPECT_EQ(all.substr(2 * 300, 4), "3C49");  // bytes 300 and 301 where they belong
  EXPECT_TRUE(SerialPieces(many.data(), 0).empty());
}

}  // namespace
