#include "cam_ctl_runner.h"

#include "live_view_cell.h"
#include "ui/dialog.h"
#include "ui/messaging.h"
#include "ui/timers.h"

namespace mgr {

CamCtlRunner::CamCtlRunner(std::function<CLiveViewCell*(int)> cellOf, std::function<int()> runPad)
    : cellOf_(std::move(cellOf)), runPad_(std::move(runPad)) {
  timerWindow_ = ui::CreateMessageWindow([this](ui::HWND h, ui::UINT msg, ui::WPARAM wp, ui::LPARAM) -> ui::LRESULT {
    if (msg != ui::WM_TIMER) return 0;
    const auto id = static_cast<std::uint32_t>(wp);
    (void)ui::KillTimer(h, id);  // the timer that just fired, on its live window
    auto it = jobs_.find(id);
    if (it == jobs_.end()) return 0;
    Job job = std::move(it->second);
    jobs_.erase(it);
    if (!Advance(job, true)) Arm(nextId_++, job);
    return 0;
  });
}

CamCtlRunner::~CamCtlRunner() {
  Cancel();
  if (timerWindow_) (void)ui::DestroyWindow(timerWindow_);  // destroyed already: nothing to do
}

void CamCtlRunner::Cancel() {
  for (auto& [id, job] : jobs_) (void)ui::KillTimer(timerWindow_, id);  // a window that is gone has no timers
  jobs_.clear();
}

void CamCtlRunner::Run(int view, CamCtlScript script) {
  if (script.empty()) return;
  Job job{view, std::move(script)};
  if (!Advance(job, false)) Arm(nextId_++, job);
}

void CamCtlRunner::Arm(std::uint32_t id, const Job& job) {
  jobs_[id] = job;
  // Without its timer window the script's rest cannot run: it is dropped.
  if (!ui::SetTimer(timerWindow_, id, static_cast<std::uint32_t>(job.steps[job.next].pauseMs))) jobs_.erase(id);
}

bool CamCtlRunner::Advance(Job& job, bool timerFired) {
  while (job.next < job.steps.size()) {
    const CamCtlCall& step = job.steps[job.next];
    if (step.pauseMs > 0 && !timerFired) return false;  // wait for its timer
    timerFired = false;
    ++job.next;
    CLiveViewCell* cell = cellOf_ ? cellOf_(job.view) : nullptr;
    if (cell == nullptr || cell->State() == kCellIdle) return true;  // the view stopped playing
    switch (step.kind) {
      case CamCtlCall::Numeric:
        cell->PutCamCtlEx(1, static_cast<std::int16_t>(step.id), static_cast<std::int32_t>(step.value),
                          static_cast<std::int16_t>(step.size));
        break;
      case CamCtlCall::Hex:
        cell->PutCamCtlString(static_cast<std::int16_t>(step.id), step.hex, static_cast<std::int16_t>(step.size));
        break;
      case CamCtlCall::PtzPad:
        if (!runPad_ || runPad_() != ui::IDOK) return true;
        break;
    }
  }
  return true;
}

}  // namespace mgr
