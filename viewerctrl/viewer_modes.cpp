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
        record->SetRecordMode(FALSE);
        record->StopRecording();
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
        kModePreviewCapture | (props_.enableAudio ? kStateListenAudio | kStateRecordAudio | kStatePreviewRecordAudio : 0));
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
        record->GetRecordMode(&previousMode);
        record->SetRecordMode(TRUE);
    } else if (mode == kModePreview || mode == kModeCapture || mode == kModePreviewCapture) {
        TeardownGraph();
    }
    props_.fileName = file;
    if (auto r = sourceAs<IZPTRecordControl>()) r->SetSaveIndex(props_.enableSaveIDX & 0xFF);
    props_.ocxState = state;
    if (connectPending_) {
        if (!config_) return false;
        config_->Connect(windowHandle());
        return true;
    }
    if (record) {
        record->SetRecordingFile(file.c_str());
        if (!previousMode) {
            record->SetRecordAudio(props_.enableAudio ? TRUE : FALSE);
            record->StartRecording();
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
