#include "manager/core/schedule_window.h"

#include "manager/core/cam_info.h"
#include "manager/core/schedule_time.h"

namespace mgr {

ScheduleWindow RollScheduleToToday(CCamInfo& cam, int c, std::time_t now, bool finishSeconds) {
  const int today = WeekdayIndex(now);
  const std::uint8_t mask = cam.m_nextDay[c][today] ? cam.m_dayMasks[c][1] : cam.m_dayMasks[c][0];
  const int e = mask == 0 ? 0 : today;
  if (mask & (1u << today)) {
    cam.m_timeStart[c][today] = static_cast<std::int32_t>(OnDateOf(now, cam.m_timeStart[c][today], false));
    std::time_t finish = OnDateOf(now, cam.m_timeFinish[c][today], finishSeconds);
    if (cam.m_nextDay[c][today]) {
      finish = AddDays(finish, 1);
      cam.m_timeNext[c][(today + 1) % kWeekDays] = static_cast<std::int32_t>(finish);
    }
    cam.m_timeFinish[c][today] = static_cast<std::int32_t>(finish);
  }
  return {cam.m_timeStart[c][e], cam.m_timeFinish[c][e], cam.m_timeNext[c][e]};
}

}  // namespace mgr
