#pragma once
// The rows of the recording schedule overview list that both recording-options dialogs show:
// one row per scheduled weekday of a reserved channel, or one row for a date-to-date range.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace mgr {

class CCamInfo;

// One reserved channel as the list needs it.
struct ScheduledChannel {
  std::string server;
  int channel = 0;  // 0..3
  bool displayed = false;
  bool recorded = false;
  std::uint8_t weekdayMask = 0;         // bit 0 Monday .. bit 6 Sunday; 0: a date-to-date range
  std::array<std::int64_t, 7> start{};  // local seconds since 1970
  std::array<std::int64_t, 7> finish{};
};

// How a host writes its rows.
struct OverviewStyle {
  std::array<std::string, 7> dayNames{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
  // Weekday rows of other days than today get the "other days" image.
  bool otherDaysImage = true;
  // A weekday period of 0 or less hours gets 24 hours added (a window past midnight).
  bool wrapPeriod = false;
  // The weekday period: "%2.1f" + separator + unit, or "%2.1fHrs" when the unit is empty.
  std::string weekdayUnit;
  std::string unitSeparator = " ";
  // A date-to-date range of 0 seconds: this text (else "%2.1fHrs").
  std::string zeroRangeText = "24Hrs";
};

struct OverviewRow {
  int image = 0;
  std::string server, channel, day, start, period;
};

// Images of the list: 4 displayed and recorded, 8 displayed only, 3 recorded only, 7 neither
// (the "today" image); other days show 8 when displayed, else 7.
int TodayImage(bool displayed, bool recorded);
int OtherDaysImage(bool displayed, bool recorded);

// todayBit: Monday 0x01 .. Sunday 0x40.
std::vector<OverviewRow> BuildOverviewRows(const ScheduledChannel& c, const OverviewStyle& style, int todayBit);

// The reserved channels of a camera record (ReserveSaveActive set), in channel order.
std::vector<ScheduledChannel> ScheduledChannelsOf(const CCamInfo& cam);

}  // namespace mgr
