#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "win/system_time.h"

namespace {

using namespace win;

class ZoneGuard {
 public:
  explicit ZoneGuard(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(SystemTime, SixteenByteLayoutFieldByField) {
  SystemTime t{2026, 12, 6, 19, 23, 59, 58, 999};
  std::uint8_t bytes[kSystemTimeSize];
  writeSystemTime(t, bytes);
  const std::uint8_t expected[kSystemTimeSize] = {0xEA, 0x07, 12, 0, 6, 0, 19, 0, 23, 0, 59, 0, 58, 0, 0xE7, 0x03};
  EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));
  SystemTime back = readSystemTime(bytes);
  EXPECT_EQ(back.wYear, 2026);
  EXPECT_EQ(back.wDayOfWeek, 6);
  EXPECT_EQ(back.wMilliseconds, 999);
  EXPECT_EQ(back.wSecond, 58);
}

TEST(SystemTime, MktimeLeavesDaylightSavingToTheLibrary) {
  ZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
  std::time_t t = 0;
  ASSERT_TRUE(timeTFromLocalTime(SystemTime{2026, 7, 0, 1, 12, 0, 0, 0}, t));
  EXPECT_EQ(t, 1782900000);  // 2026-07-01 10:00:00 UTC (summer time, +2)
  ASSERT_TRUE(timeTFromLocalTime(SystemTime{2026, 1, 0, 15, 12, 0, 0, 0}, t));
  EXPECT_EQ(t, 1768474800);  // 2026-01-15 11:00:00 UTC (winter time, +1)

  SystemTime local = localTimeFromTimeT(1782900000);
  EXPECT_EQ(local.wHour, 12);
  EXPECT_EQ(local.wDayOfWeek, 3);  // a Wednesday
}

TEST(SystemTime, RefusesFieldsOutOfRange) {
  std::time_t t = 0;
  EXPECT_FALSE(timeTFromLocalTime(SystemTime{2026, 4, 0, 31, 0, 0, 0, 0}, t));
  EXPECT_FALSE(timeTFromLocalTime(SystemTime{2026, 13, 0, 1, 0, 0, 0, 0}, t));
  EXPECT_FALSE(timeTFromLocalTime(SystemTime{2026, 1, 0, 1, 24, 0, 0, 0}, t));
  EXPECT_FALSE(timeTFromLocalTime(SystemTime{}, t));
}

TEST(SystemTime, LocalTimeAndTicksMove) {
  SystemTime now = getLocalTime();
  EXPECT_GE(now.wYear, 2024);
  std::uint64_t a = getTickCount64();
  std::uint64_t b = getTickCount64();
  EXPECT_LE(a, b);
  EXPECT_EQ(static_cast<std::uint32_t>(b) - getTickCount() <= 1000u ||
                getTickCount() - static_cast<std::uint32_t>(b) <= 1000u,
            true);
}

}  // namespace
