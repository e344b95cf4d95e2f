#pragma once
// Taking a live view off the view wall when it is dragged onto the device tree: its channel is
// no longer shown, a running recording is closed and given its final name, its reservation is
// released and the tree shows the channel as not shown again.
#include <string>

#include "manager/core/main_window_state.h"
#include "manager/core/recording_cell.h"

namespace mgr {

// What the drop does through the main window besides the recording paths' host.
class ViewWallHost : public RecordingHost {
 public:
  virtual std::string SaveFolder() const = 0;
  virtual void SetViewAudio(int /*view*/, bool /*on*/) {}
  virtual void StopListenAudio() {}
  // The view no longer shows a camera.
  virtual void DetachCamera(RecordingCell& view) = 0;
};

// The channel a cell shows by the one rule: the channel whose view index names the cell, else
// the cell's Channel property less 1; -1 when neither gives a channel of the camera.
int ChannelOfCell(const CCamInfo& cam, const RecordingCell& cell);

// Removes the drag's source view from the wall (the drop landed on the device tree and the
// drag started on a visible view): 1 when removed, 0 when nothing was changed.
int RemoveViewFromWall(MainWindowState& state, ViewWallHost& host);

}  // namespace mgr
