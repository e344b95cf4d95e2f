#pragma once
// The recording options of one channel as the recording options dialog edits them: loading the
// form from a camera record and committing it back, with the dialog's checks. Headless; the
// dialog is a thin window over it.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "manager/core/cam_info.h"

namespace mgr {

struct CalendarDate {
  int year = 1970, month = 1, day = 1;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct WeekdayWindow {
  bool checked = false;
  int startHour = 0;   // 0..23
  int startHalf = 0;   // 0 or 1 (x 30 minutes)
  int finishHour = 0;  // 0..24; 24 means the end of the day
  int finishHalf = 0;  // 0 or 1; always 0 at hour 24
  friend bool operator==(const WeekdayWindow&, const WeekdayWindow&) = default;
};

struct RecordingOptionsForm {
  std::string drive;  // "C:\"
  int fps = 30;
  bool dio = false;
  int dioSeconds = 1;
  bool motion = false;
  int motionSeconds = 1;
  int mode = 0;  // 0 "Date to Date", 1 "Day of  Week"
  CalendarDate startDate, finishDate;
  int startHour = 0, startMinute = 0, finishHour = 0, finishMinute = 0;
  std::array<WeekdayWindow, 7> days{};  // 0 Monday .. 6 Sunday
  std::uint8_t WeekdayMask() const;
};

struct RecordingOptionsInputs {
  int channel = 0;  // 0..3
  bool showSchedule = true;
  bool existing = false;     // the stored settings are shown read-only
  std::string initialDrive;  // the drive picker's first choice
};

// Ranges of the controls; loaded values are brought into them.
constexpr int kMinFps = 1, kMaxFps = 30;
constexpr int kMinEventSeconds = 1, kMaxEventSeconds = 50;
// Dates the pickers offer: a stored time is a signed 32-bit count of seconds.
constexpr CalendarDate kFirstDate{1970, 1, 2};
constexpr CalendarDate kLastDate{2038, 1, 18};

RecordingOptionsForm LoadRecordingOptions(const CCamInfo& cam, const RecordingOptionsInputs& in, std::time_t now);

// Hours between a weekday's start and finish composed on now's date (hour 24 is 23:59); may be
// 0 or negative.
double WeekdayHours(const WeekdayWindow& w, std::time_t now);
// "%2.1f %s" of the hours with the unit text.
std::string DurationText(double hours, const std::string& unit);

enum class OptionsRefusal {
  kNone,
  kNoWeekday,       // text 525
  kWeekdayOverlap,  // text 527, with the day
  kInvalidRange,    // text 517
};

struct OptionsResult {
  OptionsRefusal refusal = OptionsRefusal::kNone;
  int day = -1;                       // the weekday refused
  std::vector<std::string> logLines;  // "%Y-%m-%d %H:%M:%S" of each composed start and finish
};

// Writes the form into cam, which the caller commits only when nothing was refused (a refusal
// must leave the stored record as it was). now: the moment of the OK.
OptionsResult ApplyRecordingOptions(const RecordingOptionsForm& form, const RecordingOptionsInputs& in, std::time_t now,
                                    CCamInfo& cam);

// Local time from calendar fields through mktime with daylight saving left to the library;
// false for fields out of range or a moment outside the stored 32-bit range.
bool ComposeLocalTime(const CalendarDate& date, int hour, int minute, int second, std::int64_t& out);

}  // namespace mgr
