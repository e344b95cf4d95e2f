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
    if (file.empty()) return false;
    if (!window_) {
        fire(viewer_event::ServerError);
        return false;
    }
    const long mode = modeOf(props_.ocxState);
    ComPtr<IZPTRecordControl> record;
    BOOL previousMode = FALSE;
    if (mode == kModePreview || mode == kModePreviewCapture) {
        TeardownGraph();
    } else if (mode == kModeCapture) {
        record = sourceAs<IZPTRecordControl>();
        if (!record) return false;
        record->GetRecordMode(&previousMode);
        record->SetRecordMode(TRUE);
    }
    props_.fileName = file;
    if (auto r = sourceAs<IZPTRecordControl>()) r->SetSaveIndex(props_.enableSaveIDX & 0xFF);
    props_.ocxState = kModeCapture | (props_.enableAudio ? kStateRecordAudio : 0);
    if (connectPending_) {
        if (!config_) return false;
        config_->Connect(windowHandle());
        return true;
    }
    if (record) {
        // Already recording: only the file changes.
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

bool CZPTViewerCtrlCtrl::PreviewCapture(const std::string& file) {
    if (file.empty()) return false;
    if (!window_) {
        fire(viewer_event::ServerError);
        return false;
    }
    const long mode = modeOf(props_.ocxState);
    ComPtr<IZPTRecordControl> record;
    BOOL previousMode = FALSE;
    if (mode == kModeCapture) {
        TeardownGraph();
    } else if (mode == kModePreview || mode == kModePreviewCapture) {
        // A running preview gains recording without a rebuild.
        record = sourceAs<IZPTRecordControl>();
        if (!record) return false;
        record->GetRecordMode(&previousMode);
        record->SetRecordMode(TRUE);
    }
    props_.fileName = file;
    if (auto r = sourceAs<IZPTRecordControl>()) r->SetSaveIndex(props_.enableSaveIDX & 0xFF);
    props_.ocxState = kModePreviewCapture |
                      (props_.enableAudio ? kStateListenAudio | kStateRecordAudio | kStatePreviewRecordAudio : 0);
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
