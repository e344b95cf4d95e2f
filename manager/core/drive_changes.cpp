// Drives that went away end the takes written to them.
#include "manager/core/cam_info.h"
#include "manager/core/recording_control.h"
#include "win/drive_map.h"

namespace mgr {
namespace {
bool DriveGone(const char* root) { return root[0] != '\0' && win::drives()->driveType(root) == win::DRIVE_NO_ROOT_DIR; }
}  // namespace

bool RecordingControl::AnyTakeRunning() const {
  if (cells_ == nullptr) return false;
  for (LiveCell* cell : cells_->visible)
    if (cell && (cell->State() & 0xFF) == kCellPreviewCapture) return true;
  for (LiveCell* cell : cells_->hidden)
    if (cell && (cell->State() & 0xFF) == kCellCapture) return true;
  return false;
}

int RecordingControl::EndTakesOnMissingDrives() {
  if (cells_ == nullptr) return 0;
  int ended = 0;
  // Every visible cell, on a position or not, judged by its own channel's drive.
  for (LiveCell* cell : cells_->visible) {
    if (cell == nullptr || (cell->State() & 0xFF) != kCellPreviewCapture) continue;
    const int c = ChannelOfCell(*cell);
    if (c < 0 || !DriveGone(cell->Camera()->m_saveDrive[c])) continue;
    StopRecording(*cell);
    ++ended;
  }
  for (LiveCell* cell : cells_->hidden) {
    if (cell == nullptr || (cell->State() & 0xFF) != kCellCapture) continue;
    const int c = ChannelOfCell(*cell);
    if (c < 0 || !DriveGone(cell->Camera()->m_saveDrive[c])) continue;
    CloseChannel(*cell, kCmdClose);
    ++ended;
  }
  return ended;
}

}  // namespace mgr
