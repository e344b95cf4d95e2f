// Timer 3 (file roll and quick-take end) and timer 4 (the weekly schedule of the visible views).
#include <chrono>
#include <thread>

#include "manager/core/cam_info.h"
#include "manager/core/recording_control.h"
#include "manager/core/reservation_book.h"
#include "manager/core/schedule_time.h"
#include "manager/core/schedule_window.h"

namespace mgr {

void RecordingControl::CheckRecordingRoll(RecordingCell& cell) {
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0) return;
  const std::time_t now = host_.Now();
  const std::time_t elapsed = now - cam->TakeStartOf(c);
  if (cell.SuddenSave()) {
    if (elapsed >= options_.quickTakeSeconds) {
      cell.SetSuddenSave(false);  // run its period: the take is kept
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      RecordingEnd(cell, kReasonQuickTakeDone);
    }
    return;
  }
  const int r = options_.rollIndex < 0 ? 0 : options_.rollIndex > 3 ? 3 : options_.rollIndex;
  if (elapsed >= 300 * r + 300) RollRecordingFile(cell, now);
}

void RecordingControl::RollTimer() {
  if (cells_ == nullptr) return;
  for (std::uint8_t view : cells_->screenMap) {
    LiveCell* cell = view < kVisibleViews ? cells_->visible[view] : nullptr;
    if (cell != nullptr && (cell->State() & 0xFF) == kCellPreviewCapture) CheckRecordingRoll(*cell);
  }
  for (LiveCell* cell : cells_->hidden)
    if (cell != nullptr && (cell->State() & 0xFF) == kCellCapture) CheckRecordingRoll(*cell);
}

void RecordingControl::ScheduleTimer() {
  if (cells_ == nullptr || book_ == nullptr) return;
  const auto slots = book_->tables().table[kVisibleTable];  // a copy: ending a take may free a slot
  for (std::uint8_t view : slots) {
    if (view >= kVisibleViews) continue;
    if (LiveCell* cell = cells_->visible[view]) ScheduleEntry(*cell);
  }
}

void RecordingControl::ScheduleEntry(RecordingCell& cell) {
  CCamInfo* cam = cell.Camera();
  const int c = ChannelOfCell(cell);
  if (cam == nullptr || c < 0 || cam->m_reserved[c] == 0) return;
  const std::time_t now = host_.Now();
  const ScheduleWindow window = RollScheduleToToday(*cam, c, now, true);
  const std::time_t start = window.start, end = window.finish;
  const std::int32_t nextFinish = window.next;
  int state = cell.State() & 0xFF;
  if (cell.SuddenSave()) state = kCellPreview;
  if (state == kCellPreview) {
    if (now >= start && now < end) {
      if (cell.SuddenSave()) {
        cell.SetSuddenSave(false);  // cut by the schedule: the quick take is kept
        RecordingEnd(cell, kReasonSchedule);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      StartRecording(cell);
    }
  } else if (state == kCellPreviewCapture) {
    if (nextFinish < 0) {
      if (now >= end) RecordingEnd(cell, kReasonSchedule);
    } else if (now >= nextFinish && (now < start || now > end)) {
      RecordingEnd(cell, kReasonSchedule);
    }
  }
}

}  // namespace mgr
