// The viewer controls' events as the main window sinks them, the screens' selection by
// click, the double-click toggle, and channels dropped from the device tree.
#include "event_sink.h"
#include "manager/core/cam_info.h"
#include "manager/core/screen_layout.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"

namespace mgr {

namespace ev = zpt::viewer_event;

void CQMXManagerDlg::OnCellEvent(CLiveViewCell& cell, com::DISPID id, const std::vector<com::Variant>& a) {
  if (destroyed_) return;
  const bool visible = IsVisibleView(cell.ViewNumber());
  switch (id) {
    case ev::MouseDown:
      if (visible) OnMouseDownEvent(cell, ArgI4(a, 0));
      break;
    case ev::MouseUp:
      if (visible) OnMouseUpEvent(cell, ArgI4(a, 0), ArgI4(a, 2), ArgI4(a, 3));
      break;
    case ev::ChangeOutputType:
      if (visible) ClearSelection();
      events_.ChangeOutputType(cell);
      if (visible) SelectViewByIndex(cell.ViewNumber(), 0);
      break;
    case ev::DIOEnd: events_.DioEnd(cell); break;
    case ev::DIOStart: events_.DioStart(cell); break;
    case ev::MotionEnd: events_.MotionEnd(cell); break;
    case ev::MotionStart: events_.MotionStart(cell); break;
    case ev::DiskFull: events_.DiskFull(); break;
    case ev::ServerError: events_.ServerError(cell); break;
    case ev::SocketError: events_.SocketError(cell); break;
    case ev::StreamStopped: events_.StreamStopped(cell); break;
    case ev::VideoSizeChanged:
      Trace(cell.ViewNumber(), "size",
            "width=" + std::to_string(ArgI4(a, 0)) + " height=" + std::to_string(ArgI4(a, 1)));
      if (visible) Parts().ClosePleaseWait();  // the new size has come
      events_.VideoSizeChanged(cell);
      if (visible && cell.ViewNumber() == selectedView_) SelectViewByIndexNoPanel(selectedView_);
      break;
    case ev::CameraName: events_.CameraName(cell, ArgText(a, 0)); break;
    case ev::AudioFormatChanged: events_.AudioFormatChanged(cell, ArgI4(a, 0) != 0); break;
    case ev::LoginSuccess: Trace(cell.ViewNumber(), "login", "ok=1"); break;
    case ev::LoginFail:
      Trace(cell.ViewNumber(), "login", "ok=0 reason=" + std::to_string(ArgI4(a, 0)));
      events_.LoginFail(cell, ArgI4(a, 0));
      break;
    case ev::RecordingFailed: events_.RecordingFailed(cell, ArgI4(a, 0)); break;
    case ev::NoSignal: events_.NoSignal(cell, ArgI4(a, 0), ArgI4(a, 1) != 0); break;
    default: break;
  }
}

void CQMXManagerDlg::OnMouseDownEvent(CLiveViewCell& cell, int button) {
  if (button == 1) drag_.pressOnView = true, drag_.pressOnTree = false;
  const int view = cell.ViewNumber();
  if (view != selectedView_) {
    StopListenAudio();
    StopTalkBack();
    selectedView_ = view;
    if (CCamInfo* cam = cell.Camera()) {
      const int c = ChannelOfCell(cell);
      if (cell.State() != kCellIdle && c >= 0) {
        if (const ui::TreeItem item = ChannelItem(*cam, c)) tree_->SelectItem(item);
        if (options_.audioPresent)
          cell.SetListenAudioVolume(options_.muted ? -10000 : (cam->m_enableSpeaker ? 0 : -10000));
      }
    }
  }
  SelectViewByIndex(view, 0);
}

void CQMXManagerDlg::OnMouseUpEvent(CLiveViewCell& cell, int button, int x, int y) {
  if (cell.State() == kCellIdle) return;
  if (button == 2 && screenMenuHook) {
    const ui::Point p = cell.ClientToScreen({x, y});
    screenMenuHook(cell, p.x, p.y);
  }
}

void CQMXManagerDlg::OnCellReconnect(int view) { control_.ReconnectView(view); }

void CQMXManagerDlg::OnCellDoubleClick(CLiveViewCell& cell) {
  if (fullScreen_ || cell.State() == kCellIdle) return;
  const int button = panel_->MarkedLayoutButton() == LayoutButtonOfDivision(1)
                         ? LayoutButtonOfDivision(lastMultiDivision_)
                         : LayoutButtonOfDivision(1);
  if (button == 0) return;
  if (ui::Window* b = panel_->Button(button)) {
    b->Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, 0);
    b->Send(ui::WM_LBUTTONUP, 0, 0);
  }
}

void CQMXManagerDlg::OnCellDragStart(CLiveViewCell& cell) { drag_.sourceView = &cell; }

bool CQMXManagerDlg::DropChannel(int slot, int channel, int view) {
  if (slot < 0 || slot >= kMaxCameras || !settings_->cameras[slot] || channel < 0 || channel > 3) return false;
  CCamInfo& cam = *settings_->cameras[slot];
  const ui::TreeItem item = ChannelItem(cam, channel);
  CLiveViewCell* cell = Cell(view);
  if (item == 0 || cell == nullptr) return false;
  tree_->SelectItem(item);
  ui::DragData d;
  d.kind = kDragChannel;
  d.value = item;
  return OnCellDrop(*cell, d);
}

// A device-tree channel dropped on a screen: shown there (and recorded when its background
// take moves onto the screen in the record mode).
bool CQMXManagerDlg::OnCellDrop(CLiveViewCell& cell, const ui::DragData& data) {
  if (data.kind != kDragChannel) return false;
  const ui::TreeItem item = static_cast<ui::TreeItem>(data.value);
  if (item == 0 || tree_->ItemHasChildren(item)) return false;
  const std::uintptr_t tag = tree_->GetItemData(item);
  const int slot = static_cast<int>(tag >> 3), c = static_cast<int>(tag & 7) - 1;
  if (slot >= kMaxCameras || c < 0 || c > 3 || !settings_->cameras[slot]) return false;
  CCamInfo& cam = *settings_->cameras[slot];
  const int view = cell.ViewNumber();
  if (cam.m_displayFlag[c]) {  // shown already: only its listening
    if (options_.audioPresent && IsVisibleView(cam.m_viewIndex[c]))
      Visible(cam.m_viewIndex[c])->SetListenAudioVolume(options_.muted ? -10000 : 0);
    return true;
  }
  if (!IsVisibleView(view) || cell.ReconnectReason() != 0 || cell.State() != kCellIdle || cell.Camera() != nullptr)
    return false;
  const int captions = captionsShown_ ? captionFlags_ : 0;
  bool ok = false;
  if (cam.m_saveFlag[c] && !cam.m_reserved[c]) {
    if (options_.recordMode != 1) return false;
    const int index = cam.m_viewIndex[c];  // a background take names its recorder 0..15
    LiveCell* recorder = index >= 0 && index < kHiddenRecorders ? cells_.hidden[index] : nullptr;
    ok = recorder != nullptr && control_.MoveRecordingToScreen(*recorder, cell, captions);
  } else if (!cam.m_saveFlag[c] && !cam.m_reserved[c]) {
    if (!control_.ConnectCell(cell, cam, true)) return false;
    cam.m_viewIndex[c] = view;
    cam.m_displayFlag[c] = 1;
    cell.SetCamera(&cam);
    cell.SelectChannel(c + 1);
    ok = cell.Preview();
    if (!ok) {
      cam.m_viewIndex[c] = -1;
      cam.m_displayFlag[c] = 0;
      cell.SetCamera(nullptr);
      return false;
    }
    cell.SetCaptionData(captions);
    SetTreeImage(cam, c, 2);
  }
  if (ok) {
    Trace(view, "drop", "cam=" + std::to_string(slot) + " ch=" + std::to_string(c + 1));
    SelectViewByIndex(view, 0);
  }
  return ok;
}

}  // namespace mgr
