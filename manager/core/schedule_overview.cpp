#include "manager/core/schedule_overview.h"

#include <cstdio>

#include "manager/core/cam_info.h"

namespace mgr {
namespace {

std::string LocalText(std::int64_t t, const char* format) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  if (!localtime_r(&tt, &tm)) return {};
  char out[64];
  return std::strftime(out, sizeof out, format, &tm) ? std::string(out) : std::string();
}

std::string Hours(double hours, const std::string& unit, const std::string& separator) {
  char out[96];
  if (unit.empty()) std::snprintf(out, sizeof out, "%2.1fHrs", hours);
  else std::snprintf(out, sizeof out, "%2.1f%s%s", hours, separator.c_str(), unit.c_str());
  return out;
}

}  // namespace

int TodayImage(bool displayed, bool recorded) {
  if (displayed) return recorded ? 4 : 8;
  return recorded ? 3 : 7;
}

int OtherDaysImage(bool displayed, bool) { return displayed ? 8 : 7; }

std::vector<OverviewRow> BuildOverviewRows(const ScheduledChannel& c, const OverviewStyle& style, int todayBit) {
  std::vector<OverviewRow> rows;
  char channel[16];
  std::snprintf(channel, sizeof channel, "CH #%d", c.channel + 1);
  const int today = TodayImage(c.displayed, c.recorded);
  if (c.weekdayMask != 0) {
    for (int d = 0; d < 7; ++d) {
      if (!(c.weekdayMask & (1 << d))) continue;
      OverviewRow r;
      r.image = !style.otherDaysImage || (1 << d) == todayBit ? today : OtherDaysImage(c.displayed, c.recorded);
      r.server = c.server;
      r.channel = channel;
      r.day = style.dayNames[d];
      r.start = LocalText(c.start[d], "%H:%M:%S");
      double hours = static_cast<double>(c.finish[d] - c.start[d]) / 3600.0;
      if (style.wrapPeriod && hours <= 0) hours += 24;
      r.period = Hours(hours, style.weekdayUnit, style.unitSeparator);
      rows.push_back(r);
    }
    return rows;
  }
  OverviewRow r;
  r.image = today;
  r.server = c.server;
  r.channel = channel;
  // Hours of the day in 24-hour form: a 12-hour hour without AM/PM would be ambiguous.
  r.start = LocalText(c.start[0], "%Y/%m/%d-%H:%M:00");
  const std::int64_t span = c.finish[0] - c.start[0];
  r.period = span == 0 ? style.zeroRangeText : Hours(static_cast<double>(span) / 3600.0, {}, {});
  rows.push_back(r);
  return rows;
}

std::vector<ScheduledChannel> ScheduledChannelsOf(const CCamInfo& cam) {
  std::vector<ScheduledChannel> out;
  for (int ch = 0; ch < kCamChannels; ++ch) {
    if (cam.m_reserved[ch] != 1) continue;
    ScheduledChannel c;
    c.server = cam.GetAlias();
    c.channel = ch;
    c.displayed = cam.m_displayFlag[ch] != 0;
    c.recorded = cam.m_saveFlag[ch] != 0;
    c.weekdayMask = cam.m_dayMasks[ch][0];
    for (int d = 0; d < kWeekDays; ++d) {
      c.start[d] = cam.m_timeStart[ch][d];
      c.finish[d] = cam.m_timeFinish[ch][d];
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace mgr
