#include "manager/core/view_wall_drop.h"

#include "debug/udp_debug_printf.h"
#include "manager/core/cam_info.h"
#include "manager/core/recording_cleanup.h"

namespace mgr {

int ChannelOfCell(const CCamInfo& cam, const RecordingCell& cell) {
  const int byView = cam.ChannelOfView(cell.ViewNumber());
  if (byView >= 0) return byView;
  const int byProperty = cell.ChannelProperty() - 1;
  return byProperty >= 0 && byProperty < kCamChannels ? byProperty : -1;
}

namespace {

void FinaliseRunningRecording(CCamInfo& cam, int ch, ViewWallHost& host, RecordingCell& view) {
  const std::string folder = host.SaveFolder();
  const std::string base = cam.MakeSavePath(nullptr, folder.c_str(), ch, kCurrentRecordingPath);
  view.Stop();
  if (base.empty()) return;
  // The writer lets go of its files as the control stops; the core's retries give it the time.
  const RetryPolicy policy{52, 1, [&host] { return host.PumpMessages(); }};
  if (!FinaliseRecording(base, host.Now(), policy))
    UdpDebugPrintf("[CScreenDropTarget::OnDrop] %s.tmp kept its temporary name", base.c_str());
  DeleteShortRecordings(base);
}

}  // namespace

int RemoveViewFromWall(MainWindowState& state, ViewWallHost& host) {
  DragState& drag = state.Drag();
  RecordingCell* view = drag.sourceView;
  if (!view || !drag.pressOnView || drag.pressOnTree) return 0;
  const int number = view->ViewNumber();
  if (number < 0 || number > 15) return 0;
  CCamInfo* cam = view->Camera();
  if (!cam) return 0;
  // A view whose channel cannot be told changes nothing (channel 0 is not a guess).
  const int ch = ChannelOfCell(*cam, *view);
  if (ch < 0) return 0;

  cam->m_displayFlag[ch] = 0;
  if (state.RecordMode() != 1) {
    cam->m_saveFlag[ch] = 0;
    cam->m_motionEvent[ch] = 0;
    cam->m_inputEvent[ch] = 0;
  }
  cam->m_viewIndex[ch] = -1;
  if ((view->State() & 0xFF) == kCellPreviewCapture) FinaliseRunningRecording(*cam, ch, host, *view);

  host.DropReservation(number);
  cam->m_reserved[ch] = 0;
  cam->m_dayMasks[ch][0] = cam->m_dayMasks[ch][1] = 0;
  view->Stop();
  host.DetachCamera(*view);
  if (state.AudioOutputPresent()) {
    host.SetViewAudio(number, false);
    host.StartTalkBack(nullptr);
    host.StopListenAudio();
  }
  host.SetTreeImage(*cam, ch, 1);
  host.SetFocusView(number);
  drag.sourceView = nullptr;
  return 1;
}

}  // namespace mgr
