#include "manager/core/schedule_time.h"

namespace mgr {
namespace {
std::tm Local(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

int WeekdayIndex(std::time_t t) { return (Local(t).tm_wday + 6) % 7; }

std::uint8_t WeekdayBit(std::time_t t) { return static_cast<std::uint8_t>(1u << WeekdayIndex(t)); }

std::time_t OnDateOf(std::time_t day, std::time_t clock, bool withSeconds) {
  std::tm d = Local(day);
  const std::tm c = Local(clock);
  d.tm_hour = c.tm_hour;
  d.tm_min = c.tm_min;
  d.tm_sec = withSeconds ? c.tm_sec : 0;
  d.tm_isdst = -1;
  return std::mktime(&d);
}

std::time_t AddDays(std::time_t t, int days) {
  std::tm tm = Local(t);
  tm.tm_mday += days;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace mgr
