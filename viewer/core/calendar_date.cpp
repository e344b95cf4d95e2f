#include "calendar_date.h"

#include <ctime>

namespace viewer {
namespace {
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kMonthNames[12] = {"January", "Feburary", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
}  // namespace

bool CCalendarDate::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CCalendarDate::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kMonthDays[month - 1];
}

bool CCalendarDate::IsValid(int year, int month, int day) {
  return year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

std::int64_t CCalendarDate::DayNumber(int year, int month, int day) {
  if (!IsValid(year, month, day)) return -1;
  const std::int64_t y = year;
  std::int64_t n = (y - 1) / 400 + (y - 1) / 4 + 365 * y - (y - 1) / 100 - 365;
  for (int m = 1; m < month; ++m) n += DaysInMonth(year, m);
  return n + day;
}

int CCalendarDate::Weekday(int year, int month, int day) {
  const std::int64_t n = DayNumber(year, month, day);
  return n < 0 ? 0 : static_cast<int>(n % 7) + 1;
}

const char* CCalendarDate::MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : ""; }

void CCalendarDate::SetToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  Set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int CCalendarDate::Set(int year, int month, int day) {
  if (year <= 1 || !IsValid(year, month, day)) return 0;
  year_ = year, month_ = month, day_ = day;
  weekday_ = Weekday(year, month, day);
  return 1;
}

int CCalendarDate::Add(int years, int months, std::int64_t days) {
  if (!IsValid(year_, month_, day_)) return 0;
  std::int64_t y = year_, m = month_, d = day_;
  years += months / 12;
  months %= 12;
  if (years != 0 && y + years < 1) return 0;
  y += years;
  m += months;
  if (m > 12) m -= 12, ++y;
  if (m < 1) m += 12, --y;
  if (y < 1 || y > 0x7FFFFFFF) return 0;
  if ((years != 0 || months != 0) && d > DaysInMonth(int(y), int(m))) d = DaysInMonth(int(y), int(m));
  if (days != 0) {
    const std::int64_t target = DayNumber(int(y), int(m), int(d)) + days;
    if (target < 1) return 0;
    // A year never has more than 366 days, so target / 366 + 1 is at or below the year that
    // holds the target; counting up from there finds it (from target / 365 + 1 the search
    // could start past it).
    y = target / 366 + 1;
    while (y < 0x7FFFFFFF && DayNumber(int(y), 12, 31) < target) ++y;
    std::int64_t left = target - DayNumber(int(y), 1, 1) + 1;
    m = 1;
    while (left > DaysInMonth(int(y), int(m))) left -= DaysInMonth(int(y), int(m++));
    d = left;
  }
  return Set(int(y), int(m), int(d));
}

int CCalendarDate::WeeksInMonth() const { return (Weekday(year_, month_, 1) + DaysInMonth(year_, month_) - 2) / 7 + 1; }

int CCalendarDate::WeekOfMonth() const { return (Weekday(year_, month_, 1) + day_ - 2) / 7 + 1; }

}  // namespace viewer
