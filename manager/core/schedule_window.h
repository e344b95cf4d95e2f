#pragma once
// A channel's reservation window for the moment a schedule check runs.
#include <cstdint>
#include <ctime>

namespace mgr {

class CCamInfo;

struct ScheduleWindow {
  std::time_t start = 0;
  std::time_t finish = 0;
  std::int32_t next = 0;  // the finish a window carried over from the day before
};

// Moves today's start and finish of channel c onto today's date when today is one of its
// scheduled days (a finish past midnight a day on, kept as tomorrow's carried finish), then
// gives the entry the checks read: today's, or entry 0 when no day is scheduled. The finish
// keeps its seconds when finishSeconds.
ScheduleWindow RollScheduleToToday(CCamInfo& cam, int c, std::time_t now, bool finishSeconds);

}  // namespace mgr
