#pragma once
// The calendar's date value: a proleptic-Gregorian year, month, day and weekday (1 Sunday ..
// 7 Saturday), with the day-number arithmetic the month calendar computes with.
#include <cstdint>

namespace viewer {

class CCalendarDate {
 public:
  CCalendarDate() = default;

  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
  static bool IsLeapYear(int year);
  // Day 1 is 1 January of year 1; -1 for an invalid date.
  static std::int64_t DayNumber(int year, int month, int day);
  static int Weekday(int year, int month, int day);  // 1 Sunday .. 7 Saturday; 0 when invalid
  static bool IsValid(int year, int month, int day);
  static const char* MonthName(int month);  // "January" .. "December" ("Feburary" as shipped)

  void SetToday();
  // 0 and no change for a year of 1 or less or an invalid date.
  int Set(int year, int month, int day);
  // Moves by years, months and days; the result of the final Set (0, unchanged, when the year
  // would fall below 1).
  int Add(int years, int months, std::int64_t days);

  int WeeksInMonth() const;
  int WeekOfMonth() const;
  const char* MonthName() const { return MonthName(month_); }
  bool IsSame(const CCalendarDate& other) const {
    return year_ == other.year_ && month_ == other.month_ && day_ == other.day_;
  }
  std::int64_t DayNumber() const { return DayNumber(year_, month_, day_); }

  int year() const { return year_; }
  int month() const { return month_; }
  int day() const { return day_; }
  int weekday() const { return weekday_; }

 private:
  int year_ = 0, month_ = 0, day_ = 0, weekday_ = 0;
};

}  // namespace viewer
