#pragma once
// Local calendar arithmetic of the schedules: weekdays from the local date, times moved onto
// another date by the calendar (daylight saving left to the C library, isdst -1).
#include <cstdint>
#include <ctime>

namespace mgr {

// 0 Monday .. 6 Sunday, from the local date of t.
int WeekdayIndex(std::time_t t);
// Today's weekday bit as the schedules keep it: Monday 0x01 .. Saturday 0x20, Sunday 0x40.
std::uint8_t WeekdayBit(std::time_t t);
// The local date of `day` at the hour and minute of `clock` (its seconds too when
// withSeconds, else 0).
std::time_t OnDateOf(std::time_t day, std::time_t clock, bool withSeconds);
// The same local time `days` calendar days on.
std::time_t AddDays(std::time_t t, int days);
// A local date and time (month 1..12); -1 when impossible.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace mgr
