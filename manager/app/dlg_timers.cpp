// The main window's timers: 0 the clock, 1 the keeper and the gauges, 3 file roll, 4 the
// weekly schedule, 6 the digital outputs.
#include <cctype>
#include <cstdio>
#include <ctime>

#include "manager/core/schedule_time.h"
#include "manager/core/storage_limit.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"
#include "ui/clock.h"

namespace mgr {

void CQMXManagerDlg::OnTimer(std::uint32_t id) {
  switch (id) {
    case 0: Timer0(); break;
    case 1: Timer1(); break;
    case 3: control_.RollTimer(); break;
    case 4:
      control_.ScheduleTimer();
      if (treeScheduleHook) treeScheduleHook();
      break;
    case 6:
      if (outputRefreshHook) outputRefreshHook();
      break;
    default:
      if (auto it = afters_.find(id); it != afters_.end()) {
        (void)KillTimer(id);  // on our own live window: it cannot fail
        auto fn = std::move(it->second);
        afters_.erase(it);
        if (fn) fn();
      }
      break;
  }
}

void CQMXManagerDlg::Timer0() {
  // How late the tick came: a handler that blocks the window shows here.
  const std::int64_t now = ui::CurrentClock().NowMs();
  if (lastTick0_ != 0 && run_.report) run_.report->Tick(static_cast<double>(now - lastTick0_ - 1000));
  lastTick0_ = now;
  const std::time_t t = Now();
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %a %p %I:%M:%S", &tm);
  for (char* c = text; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  if (ui::Window* clock = skin_[1027]) clock->SetText(text);
  weekdayBit_ = WeekdayBit(t);
  if (clockTickHook) clockTickHook();
}

void CQMXManagerDlg::Timer1() {
  (void)KillTimer(1);  // on our own live window: it cannot fail
  StartSpaceMgr();     // again, when the keeper has ended
  std::int64_t freeMb = 0, totalMb = 0, usedMb = 0;
  const std::string& drive = settings_->node.driveName;
  const int r = GetDiskSpace(drive, freeMb, totalMb, usedMb, settings_->node.storageLimit);
  if (r != 0) {
    options_.diskShort = r < 0;
    Parts().SetGauge(skin_[1056], totalMb, usedMb, options_.diskShort ? 0x0000FF : 0x00FDFF);
    Parts().SetGauge(skin_[1053], totalMb, freeMb, 0x00FDFF);
    const long long percent = totalMb > 0 ? usedMb * 100 / totalMb : 0;
    if (ui::Window* w = skin_[1057]) w->SetText(std::to_string(percent) + "%");
  }
  if (ui::Window* w = skin_[1053]) w->SetText(drive);
  (void)SetTimer(1, 5500);  // on our own live window: it cannot fail
}

}  // namespace mgr
