#include "manager/core/recording_options_model.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace mgr {
namespace {

std::tm LocalTm(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

CalendarDate DateOf(const std::tm& tm) { return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}; }

bool Before(const CalendarDate& a, const CalendarDate& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

// A date the pickers can show; anything else (unset, out of the range) shows today.
CalendarDate PickerDate(const CalendarDate& d, const CalendarDate& today) {
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return today;
  if (Before(d, kFirstDate) || Before(kLastDate, d)) return today;
  return d;
}

std::string LogText(std::int64_t t) {
  const std::tm tm = LocalTm(static_cast<std::time_t>(t));
  char out[32];
  std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &tm);
  return out;
}

int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

void LoadWeekdays(const CCamInfo& cam, int ch, RecordingOptionsForm& f) {
  const std::uint8_t mask = cam.m_dayMasks[ch][0];
  for (int d = 0; d < kWeekDays; ++d) {
    WeekdayWindow& w = f.days[d];
    if (!(mask & (1 << d))) continue;
    w.checked = true;
    const std::tm s = LocalTm(cam.m_timeStart[ch][d]);
    const std::tm e = LocalTm(cam.m_timeFinish[ch][d]);
    w.startHour = s.tm_hour;
    w.startHalf = s.tm_min / 30;
    if (e.tm_hour == 23 && e.tm_min == 59) {  // the end of the day
      w.finishHour = 24;
      w.finishHalf = 0;
    } else {
      w.finishHour = e.tm_hour;
      w.finishHalf = e.tm_min / 30;
    }
  }
}

}  // namespace

std::uint8_t RecordingOptionsForm::WeekdayMask() const {
  std::uint8_t mask = 0;
  for (int d = 0; d < 7; ++d)
    if (days[d].checked) mask |= static_cast<std::uint8_t>(1 << d);
  return mask;
}

bool ComposeLocalTime(const CalendarDate& date, int hour, int minute, int second, std::int64_t& out) {
  if (date.year < 1900 || date.month < 1 || date.month > 12) return false;
  std::tm tm{};
  tm.tm_year = date.year - 1900;
  tm.tm_mon = date.month - 1;
  tm.tm_mday = date.day;  // may be 0 or past the month's end: mktime carries it over
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) || t < 0 || t > INT32_MAX) return false;
  out = t;
  return true;
}

RecordingOptionsForm LoadRecordingOptions(const CCamInfo& cam, const RecordingOptionsInputs& in, std::time_t now) {
  RecordingOptionsForm f;
  const int ch = std::clamp(in.channel, 0, kCamChannels - 1);
  f.drive = in.initialDrive;
  if (in.existing) {
    f.fps = Clamp(cam.m_saveFps[ch], kMinFps, kMaxFps);
    f.dio = cam.m_inputEvent[ch] != 0;
    f.dioSeconds = Clamp(cam.m_inputPostRec[ch], kMinEventSeconds, kMaxEventSeconds);
    f.motion = cam.m_motionEvent[ch] != 0;
    f.motionSeconds = Clamp(cam.m_motionPostRec[ch], kMinEventSeconds, kMaxEventSeconds);
  }
  const std::tm nowTm = LocalTm(now);
  const CalendarDate today = DateOf(nowTm);
  f.startDate = f.finishDate = today;
  f.startHour = f.finishHour = nowTm.tm_hour;
  f.startMinute = f.finishMinute = nowTm.tm_min;
  if (!in.showSchedule || !in.existing) return f;

  if (cam.m_dayMasks[ch][0] != 0) {
    f.mode = 1;
    LoadWeekdays(cam, ch, f);
    return f;
  }
  f.mode = 0;
  const win::SystemTime& trash = cam.m_referenceDate[ch];
  const CalendarDate stored{trash.wYear, trash.wMonth, trash.wDay};
  f.startDate = PickerDate(stored, today);
  if (f.startDate == stored) {
    f.startHour = Clamp(trash.wHour, 0, 23);
    f.startMinute = Clamp(trash.wMinute, 0, 59);
  }
  if (cam.m_timeFinish[ch][0] > 0) {
    const std::tm e = LocalTm(cam.m_timeFinish[ch][0]);
    const CalendarDate finish = DateOf(e);
    f.finishDate = PickerDate(finish, today);
    if (f.finishDate == finish) {
      f.finishHour = e.tm_hour;
      f.finishMinute = e.tm_min;
    }
  }
  return f;
}

double WeekdayHours(const WeekdayWindow& w, std::time_t now) {
  const CalendarDate today = DateOf(LocalTm(now));
  std::int64_t start = 0, finish = 0;
  ComposeLocalTime(today, w.startHour, w.startHalf * 30, 0, start);
  if (w.finishHour >= 24) ComposeLocalTime(today, 23, 59, 0, finish);
  else ComposeLocalTime(today, w.finishHour, w.finishHalf * 30, 0, finish);
  return static_cast<double>(finish - start) / 3600.0;
}

std::string DurationText(double hours, const std::string& unit) {
  char out[160];
  std::snprintf(out, sizeof out, "%2.1f %s", hours, unit.c_str());
  return out;
}

namespace {

OptionsResult ApplyWeekdays(const RecordingOptionsForm& form, int ch, std::time_t now, CCamInfo& cam) {
  OptionsResult r;
  const std::uint8_t mask = form.WeekdayMask();
  if (mask == 0) {
    r.refusal = OptionsRefusal::kNoWeekday;
    return r;
  }
  cam.m_referenceDate[ch] = win::localTimeFromTimeT(now);
  cam.m_dayMasks[ch][0] = cam.m_dayMasks[ch][1] = mask;
  for (int d = 0; d < kWeekDays; ++d) cam.m_timeStart[ch][d] = cam.m_timeFinish[ch][d] = cam.m_timeNext[ch][d] = 0;
  const win::SystemTime& base = cam.m_referenceDate[ch];
  // The weekly times sit on the day before the reference date; only their time of day counts.
  const CalendarDate date{base.wYear, base.wMonth, base.wDay - 1};
  for (int d = 0; d < kWeekDays; ++d) {
    const WeekdayWindow& w = form.days[d];
    if (!w.checked) continue;
    std::int64_t start = 0, finish = 0;
    const bool ok =
        ComposeLocalTime(date, Clamp(w.startHour, 0, 23), w.startHalf ? 30 : 0, 0, start) &&
        (w.finishHour >= 24 ? ComposeLocalTime(date, 23, 59, 30, finish)
                            : ComposeLocalTime(date, Clamp(w.finishHour, 0, 23), w.finishHalf ? 30 : 0, 0, finish));
    if (ok) {
      r.logLines.push_back(LogText(start));
      r.logLines.push_back(LogText(finish));
    }
    if (!ok || finish <= start) {
      r.refusal = OptionsRefusal::kWeekdayOverlap;
      r.day = d;
      return r;
    }
    cam.m_timeStart[ch][d] = static_cast<std::int32_t>(start);
    cam.m_timeFinish[ch][d] = static_cast<std::int32_t>(finish);
    if (cam.m_nextDay[ch][d]) {
      const int next = (d + 1) % kWeekDays;
      cam.m_timeNext[ch][next] = cam.m_timeFinish[ch][d];
      cam.m_dayMasks[ch][1] |= static_cast<std::uint8_t>(1 << next);
    }
  }
  return r;
}

OptionsResult ApplyRange(const RecordingOptionsForm& form, int ch, CCamInfo& cam) {
  OptionsResult r;
  std::int64_t start = 0, finish = 0;
  const bool startOk =
      ComposeLocalTime(form.startDate, Clamp(form.startHour, 0, 23), Clamp(form.startMinute, 0, 59), 0, start);
  const bool finishOk =
      ComposeLocalTime(form.finishDate, Clamp(form.finishHour, 0, 23), Clamp(form.finishMinute, 0, 59), 0, finish);
  if (startOk) r.logLines.push_back(LogText(start));
  if (finishOk) r.logLines.push_back(LogText(finish));
  if (!startOk || !finishOk || start >= finish) {
    r.refusal = OptionsRefusal::kInvalidRange;
    return r;
  }
  cam.m_referenceDate[ch] = win::localTimeFromTimeT(static_cast<std::time_t>(start));
  cam.m_timeStart[ch][0] = static_cast<std::int32_t>(start);
  cam.m_timeFinish[ch][0] = static_cast<std::int32_t>(finish);
  // A range is kept with no weekday: the schedule timer reads slot 0 only while the masks are 0.
  cam.m_dayMasks[ch][0] = cam.m_dayMasks[ch][1] = 0;
  for (int d = 0; d < kWeekDays; ++d) cam.m_timeNext[ch][d] = 0;
  return r;
}

}  // namespace

OptionsResult ApplyRecordingOptions(const RecordingOptionsForm& form, const RecordingOptionsInputs& in, std::time_t now,
                                    CCamInfo& cam) {
  const int ch = std::clamp(in.channel, 0, kCamChannels - 1);
  if (!in.existing) {
    std::memset(cam.m_saveDrive[ch], 0, sizeof cam.m_saveDrive[ch]);
    std::strncpy(cam.m_saveDrive[ch], form.drive.c_str(), sizeof cam.m_saveDrive[ch] - 1);
    cam.m_saveFps[ch] = Clamp(form.fps, kMinFps, kMaxFps);
    cam.m_inputEvent[ch] = form.dio ? 1 : 0;
    // The seconds are stored in one byte: brought into the spin's range first.
    if (form.dio)
      cam.m_inputPostRec[ch] = static_cast<std::uint8_t>(Clamp(form.dioSeconds, kMinEventSeconds, kMaxEventSeconds));
    cam.m_motionEvent[ch] = form.motion ? 1 : 0;
    if (form.motion)
      cam.m_motionPostRec[ch] =
          static_cast<std::uint8_t>(Clamp(form.motionSeconds, kMinEventSeconds, kMaxEventSeconds));
  }
  if (!in.showSchedule) return {};
  return form.mode == 1 ? ApplyWeekdays(form, ch, now, cam) : ApplyRange(form, ch, cam);
}

}  // namespace mgr
