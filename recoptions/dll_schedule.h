#pragma once
// The library's schedule rules: weekday windows that may run past midnight, the overlap of a
// window carried into the next day, date ranges; and the corrections of the option fields while
// they are typed.
#include <array>
#include <ctime>
#include <optional>
#include <string>

#include "save_records.h"

namespace recopt {

struct DllWeekday {
  bool checked = false;
  int startHour = 0, startHalf = 0;    // 0..23, 0/1 (x 30 minutes)
  int finishHour = 0, finishHalf = 0;  // 0..23, 0/1
};

struct DllDate {
  int year = 1970, month = 1, day = 1;
};

struct DllScheduleForm {
  int mode = 0;  // 1 day of week, 0 date to date
  std::array<DllWeekday, 7> days{};
  DllDate startDate, finishDate;
  int startHour = 0, startMinute = 0, finishHour = 0, finishMinute = 0;
};

// A window runs past midnight when its start is not before its finish (equal: 24 hours).
bool RunsPastMidnight(const DllWeekday& w);
// Its length in hours, composed on now's date (past midnight: the finish on the next day).
double WeekdayHours(const DllWeekday& w, std::time_t now);

enum class ScheduleRefusal { kNone, kNoWeekday, kOverlap, kInvalidRange };
struct ScheduleResult {
  ScheduleRefusal refusal = ScheduleRefusal::kNone;
  int day = -1;   // the weekday whose carried-over finish overlaps
  int next = -1;  // the weekday it overlaps
};

DllScheduleForm LoadSchedule(const SaveScheduleRecord& r, std::time_t now);
// Stores the form into r (the caller keeps r only when nothing was refused). The past-midnight
// flags and carried-over slots of every day are written anew.
ScheduleResult ApplySchedule(const DllScheduleForm& f, SaveScheduleRecord& r);

struct Correction {
  std::string text;     // what the field becomes
  std::string message;  // the warning shown
};
// The frame rate typed: 1..30. The seconds typed: 1..20.
std::optional<Correction> CheckFps(const std::string& text);
std::optional<Correction> CheckSeconds(const std::string& text);

}  // namespace recopt
