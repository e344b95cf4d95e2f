#include "dll_schedule.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace recopt {
namespace {

int Minutes(int hour, int half) { return hour * 60 + (half ? 30 : 0); }

bool Compose(const DllDate& d, int hour, int minute, std::time_t& out) {
  std::tm tm{};
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  out = std::mktime(&tm);
  return out != static_cast<std::time_t>(-1) && out >= 0 && out <= INT32_MAX;
}

DllDate DateOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

bool Number(const std::string& text, long& out) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-') return false;
  out = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

}  // namespace

bool RunsPastMidnight(const DllWeekday& w) {
  return Minutes(w.startHour, w.startHalf) >= Minutes(w.finishHour, w.finishHalf);
}

double WeekdayHours(const DllWeekday& w, std::time_t now) {
  const DllDate today = DateOf(now);
  std::time_t s = 0, f = 0;
  Compose(today, w.startHour, w.startHalf ? 30 : 0, s);
  DllDate finishDay = today;
  if (RunsPastMidnight(w)) finishDay.day += 1;  // mktime carries it into the next month
  Compose(finishDay, w.finishHour, w.finishHalf ? 30 : 0, f);
  return static_cast<double>(f - s) / 3600.0;
}

DllScheduleForm LoadSchedule(const SaveScheduleRecord& r, std::time_t now) {
  DllScheduleForm f;
  f.mode = r.weekdayMode == 1 ? 1 : 0;
  for (int d = 0; d < 7; ++d) {
    DllWeekday& w = f.days[d];
    w.checked = (r.weekdayMask >> d) & 1;
    w.startHour = std::min<int>(r.start[d].hour, 23);
    w.startHalf = r.start[d].minute / 30 ? 1 : 0;
    w.finishHour = std::min<int>(r.finish[d].hour, 23);
    w.finishHalf = r.finish[d].minute / 30 ? 1 : 0;
  }
  const DllDate today = DateOf(now);
  auto date = [&](const TimeSlot& s) {
    if (s.year < 1970 || s.year > 2037 || s.month < 1 || s.month > 12 || s.day < 1 || s.day > 31) return today;
    return DllDate{s.year, s.month, s.day};
  };
  f.startDate = date(r.start[0]);
  f.finishDate = date(r.finish[0]);
  f.startHour = std::min<int>(r.start[0].hour, 23);
  f.startMinute = std::min<int>(r.start[0].minute, 59);
  f.finishHour = std::min<int>(r.finish[0].hour, 23);
  f.finishMinute = std::min<int>(r.finish[0].minute, 59);
  return f;
}

ScheduleResult ApplySchedule(const DllScheduleForm& f, SaveScheduleRecord& r) {
  ScheduleResult result;
  std::uint8_t mask = 0;
  for (int d = 0; d < 7; ++d)
    if (f.days[d].checked) mask |= static_cast<std::uint8_t>(1 << d);
  if (f.mode == 1) {
    if (mask == 0) return {ScheduleRefusal::kNoWeekday};
    for (int d = 0; d < 7; ++d) {
      const DllWeekday& w = f.days[d];
      r.start[d] = {static_cast<std::uint8_t>(w.startHour), static_cast<std::uint8_t>(w.startHalf ? 30 : 0)};
      r.finish[d] = {static_cast<std::uint8_t>(w.finishHour), static_cast<std::uint8_t>(w.finishHalf ? 30 : 0)};
      r.carriedOver[d] = {};
      r.pastMidnight[d] = 0;
    }
    for (int d = 0; d < 7; ++d) {
      const DllWeekday& w = f.days[d];
      if (!w.checked || !RunsPastMidnight(w)) continue;
      const int next = (d + 1) % 7;
      r.pastMidnight[d] = 1;
      r.carriedOver[next] = {r.finish[d].hour, r.finish[d].minute};
      const DllWeekday& n = f.days[next];
      if (n.checked && Minutes(n.startHour, n.startHalf) < Minutes(w.finishHour, w.finishHalf))
        return {ScheduleRefusal::kOverlap, d, next};
    }
  } else {
    std::time_t s = 0, e = 0;
    if (!Compose(f.startDate, f.startHour, f.startMinute, s) ||
        !Compose(f.finishDate, f.finishHour, f.finishMinute, e) || e < s + 1)
      return {ScheduleRefusal::kInvalidRange};
    r.start[0] = {static_cast<std::uint8_t>(f.startHour), static_cast<std::uint8_t>(f.startMinute), f.startDate.year,
                  static_cast<std::uint8_t>(f.startDate.month), static_cast<std::uint8_t>(f.startDate.day)};
    r.finish[0] = {static_cast<std::uint8_t>(f.finishHour), static_cast<std::uint8_t>(f.finishMinute),
                   f.finishDate.year, static_cast<std::uint8_t>(f.finishDate.month),
                   static_cast<std::uint8_t>(f.finishDate.day)};
  }
  r.weekdayMode = static_cast<std::uint8_t>(f.mode);
  r.weekdayMask = mask;
  return result;
}

std::optional<Correction> CheckFps(const std::string& text) {
  long v = 0;
  if (!Number(text, v) || v <= 0) return Correction{"1", "FPS value must be MORE than zero"};
  if (v > 30) return Correction{"30", "FPS value must be LESS than 30"};
  return std::nullopt;
}

std::optional<Correction> CheckSeconds(const std::string& text) {
  long v = 0;
  Number(text, v);
  if (v > 20) return Correction{"20", "Seconds value must be LESS than 20"};
  if (v <= 0) return Correction{"1", "Second value must be MORE than 1"};
  return std::nullopt;
}

}  // namespace recopt
