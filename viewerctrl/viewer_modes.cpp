// The four mode methods and full screen: what each does to the mode word, the connection and
// the recording, keeping the graph where the picture can stay.
#include "viewerctrl/viewer_control.h"

namespace zpt {

using namespace com;

namespace {
long modeOf(long state) { return state & kModeMask; }
}  // namespace

bool CZPTViewerCtrlCtrl::Preview() {
  if (!window_) {
    fire(viewer_event::ServerError);
    return false;
  }
  const long mode = modeOf(props_.ocxState);
  if (mode == kModePreview || mode == kModeCapture) {
    TeardownGraph();
  } else if (mode == kModePreviewCapture) {
    // The picture stays; only the recording ends.
    auto record = sourceAs<IZPTRecordControl>();
    if (!record) return false;
    (void)record->SetRecordMode(FALSE);  // cannot fail
    (void)record->StopRecording();       // fails only without a recorder: nothing to stop
  }
  props_.ocxState = kModePreview | (props_.enableAudio ? kStateListenAudio : 0);
  if (connectPending_) {
    if (!config_) return false;
    return SUCCEEDED(config_->Connect(windowHandle()));
  }
  return BuildGraph();
}

bool CZPTViewerCtrlCtrl::Capture(const std::string& file) {
  // Already recording: only the file changes.
  const bool keep = modeOf(props_.ocxState) == kModeCapture;
  return EnterRecordingMode(file, keep, kModeCapture | (props_.enableAudio ? kStateRecordAudio : 0));
}

bool CZPTViewerCtrlCtrl::PreviewCapture(const std::string& file) {
  // A running preview gains recording without a rebuild.
  const long mode = modeOf(props_.ocxState);
  const bool keep = mode == kModePreview || mode == kModePreviewCapture;
  return EnterRecordingMode(
      file, keep,
      kModePreviewCapture |
          (props_.enableAudio ? kStateListenAudio | kStateRecordAudio | kStatePreviewRecordAudio : 0));
}

// Both recording modes: a running graph that can take the recording keeps running and only
// switches its file; any other running graph is torn down and built again.
bool CZPTViewerCtrlCtrl::EnterRecordingMode(const std::string& file, bool keepGraph, long state) {
  if (file.empty()) return false;
  if (!window_) {
    fire(viewer_event::ServerError);
    return false;
  }
  const long mode = modeOf(props_.ocxState);
  ComPtr<IZPTRecordControl> record;
  BOOL previousMode = FALSE;
  if (keepGraph) {
    record = sourceAs<IZPTRecordControl>();
    if (!record) return false;
    (void)record->GetRecordMode(&previousMode);  // fails only for a null pointer
    (void)record->SetRecordMode(TRUE);           // cannot fail
  } else if (mode == kModePreview || mode == kModeCapture || mode == kModePreviewCapture) {
    TeardownGraph();
  }
  props_.fileName = file;
  if (auto r = sourceAs<IZPTRecordControl>()) (void)r->SetSaveIndex(props_.enableSaveIDX & 0xFF);  // cannot fail
  const long before = props_.ocxState;
  props_.ocxState = state;
  if (connectPending_) {
    if (!config_) return false;
    return SUCCEEDED(config_->Connect(windowHandle()));
  }
  if (record) {
    // A recording that does not start is no success: the graph runs on as it was.
    const bool started = SUCCEEDED(record->SetRecordingFile(file.c_str())) &&
                         (previousMode || (SUCCEEDED(record->SetRecordAudio(props_.enableAudio ? TRUE : FALSE)) &&
                                           SUCCEEDED(record->StartRecording())));
    if (!started) {
      (void)record->SetRecordMode(previousMode);  // cannot fail
      props_.ocxState = before;
      return false;
    }
    props_.ocxState |= kStateRunning;
    return true;
  }
  return BuildGraph();
}

bool CZPTViewerCtrlCtrl::Stop() { return TeardownGraph(); }

HRESULT CZPTViewerCtrlCtrl::ToggleFullScreen() {
  if (!graph_) return E_ABORT;
  auto video = graph_.As<media::IVideoWindow>();
  if (!video || !videoRenderer_) return E_FAIL;
  const HRESULT h = video->put_FullScreenMode(fullScreen_ ? media::OAFALSE : media::OATRUE);
  if (SUCCEEDED(h)) fullScreen_ = !fullScreen_;
  return h;
}

}  // namespace zpt
