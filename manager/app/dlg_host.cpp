// What the core asks of the main window (RecordingHost), the view selection with its frame,
// the recording commands on the selected view, and the snapshot.
#include <string_view>

#include "audio/play_sound.h"
#include "debug/udp_debug_printf.h"
#include "manager/core/cam_info.h"
#include "manager/core/camera_panel_texts.h"
#include "manager/core/language_table.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"
#include "ui/message_box.h"
#include "ui/messaging.h"

namespace mgr {

void CQMXManagerDlg::SetTreeImage(CCamInfo& cam, int channel, int image) {
  if (const ui::TreeItem item = ChannelItem(cam, channel)) tree_->SetItemImage(item, image, image);
}

void CQMXManagerDlg::SendTime(RecordingCell& cell) {
  if (auto* live = dynamic_cast<CLiveViewCell*>(&cell); live && sendTimeHook) sendTimeHook(*live);
}

void CQMXManagerDlg::StartTalkBack(CCamInfo* cam) {
  if (talkBackHook) talkBackHook(cam);
}

void CQMXManagerDlg::StopTalkBack() {
  if (talkBackHook) talkBackHook(nullptr);
}

bool CQMXManagerDlg::PumpMessages() { return ui::PumpMessages(hwnd()) == 0 && !closing_; }

void CQMXManagerDlg::ShowMessage(const char* text) {
  ui::MessageBox(this, text, "QMX Manager", ui::MB_OK | ui::MB_ICONWARNING);
}

void CQMXManagerDlg::Notice(const std::string& text) {
  Trace(-1, "box", "text=" + Quoted(text));
  Parts().ShowNotice(this, text);
}

void CQMXManagerDlg::ShowDiskFullNotice(const std::string& text) {
  if (Parts().NoticeOpen()) return;
  Trace(-1, "box", "text=" + Quoted(text));
  Parts().ShowNotice(this, text);
}

std::time_t CQMXManagerDlg::Now() { return std::time(nullptr) + run_.clockOffset; }

void CQMXManagerDlg::ShowReconnectButton(int view, const std::string& text) {
  if (!IsVisibleView(view)) return;
  CLiveViewCell* cell = Visible(view);
  ui::Window* b = overlays_[view];
  b->SetText(text);
  b->MoveWindow(1, 1, cell->width() - 2, cell->height() - 2);
  b->ShowWindow(true);
  b->raise();
}

void CQMXManagerDlg::HideReconnectButton(int view) {
  if (IsVisibleView(view)) overlays_[view]->ShowWindow(false);
}

void CQMXManagerDlg::StopListenAudio() {
  if (!options_.audioPresent) return;
  if (CLiveViewCell* cell = Cell(selectedView_); cell && (cell->StateWord() & 0x100))
    cell->SetListenAudioVolume(-10000);
}

void CQMXManagerDlg::SetFocusView(int view) { SelectViewByIndexNoPanel(view); }

void CQMXManagerDlg::ClearSelection() {
  for (CColorFrameStatic* f : frame_) f->ShowWindow(false);
  selectedView_ = -1;
  if (panel_) panel_->SetCamInfo(nullptr);
}

void CQMXManagerDlg::ShowFrame(CLiveViewCell* cell) {
  const ui::Rect r = cell->WindowRect();
  const ui::COLORREF colour = cell->State() == kCellPreviewCapture ? 0x0902FF : 0x0AFF05;
  const int w = r.Width(), h = r.Height();
  frame_[0]->MoveWindow(r.left - 1, r.top - 1, 1, h + 2);
  frame_[1]->MoveWindow(r.right + 1, r.top - 1, 1, h + 2);
  frame_[2]->MoveWindow(r.left - 1, r.top - 1, w + 2, 1);
  frame_[3]->MoveWindow(r.left - 1, r.bottom + 1, w + 2, 1);
  for (CColorFrameStatic* f : frame_) {
    f->SetColor(colour);
    f->ShowWindow(cell->isVisible());
    f->raise();
    f->Invalidate();
  }
}

// The panel's controls that follow the focused view; the first two are refused to the
// restricted login.
namespace {
constexpr int kRestrictedFollowers[] = {1060, 1066};
constexpr int kFollowers[] = {1074, 1533, 1100};
}  // namespace

void CQMXManagerDlg::EnablePanelForView(bool on) {
  for (int id : kFollowers)
    if (ui::Window* w = panel_->Button(id)) w->EnableWindow(on);
  if (ui::Window* w = skin_[1073]) w->EnableWindow(on);
  CLiveViewCell* focus = IsVisibleView(selectedView_) ? Visible(selectedView_) : nullptr;
  ui::Window* mic = panel_->Button(1071);
  if (options_.sendAudioType == 1) {
    if (mic) mic->EnableWindow(on);
    if (microphoneOn_) {  // a change of view ends the talk-back
      SetMicrophoneOn(false);
      if (focus && focus->State() != kCellIdle) StopTalkBack();
      panel_->SetButtonState(1071, false);
    }
  } else if (mic) {
    mic->EnableWindow(true);
  }
  if (!options_.muted) {  // ... and mutes the speaker
    SetMuted(true);
    if (focus && (focus->StateWord() & 0x100)) focus->SetListenAudioVolume(-10000);
    panel_->SetButtonState(1070, false);
  }
  if (on && settings_->ini.doutMode == 1 && focus && focus->Camera()) {
    const bool out = focus->Camera()->m_outputState[0] != 0;
    focus->SetCameraDigitalOutput(out);
    panel_->SetButtonState(1533, out);
  }
}

void CQMXManagerDlg::ShowBitrate(int view, int value) {
  if (view != selectedView_) return;
  panel_->ShowBitrate(BitrateText(value));
  UdpDebugPrintf("MPEG4Bitrate value : %d", value);
}

void CQMXManagerDlg::ShowResolution(int view, int width, int height) {
  if (view == selectedView_) panel_->ShowResolution(ResolutionText(width, height));
}

// The focused view's frame and panel (a playing cell, mode not 4).
void CQMXManagerDlg::FocusCell(CLiveViewCell* cell) {
  selectedView_ = cell->ViewNumber();
  EnablePanelForView(true);
  ShowFrame(cell);
  CCamInfo* cam = cell->Camera();
  const bool restricted = cam != nullptr && cam->IsRestrictedLogin();
  for (int id : kRestrictedFollowers)
    if (ui::Window* w = panel_->Button(id)) w->EnableWindow(!restricted);
  ShowBitrate(selectedView_, cell->GetMPEG4BitRate());
  ShowResolution(selectedView_, cell->FrameWidth(), cell->FrameHeight());
  panel_->SetCamInfo(cam);
}

void CQMXManagerDlg::SelectViewByIndex(int view, int mode) {
  panel_->SetCamInfo(nullptr);
  if (view >= kVisibleViews && view <= 32) return;
  CLiveViewCell* cell = IsVisibleView(view) ? Visible(view) : nullptr;
  if (cell != nullptr) {
    selectedView_ = view;
    if (settings_->ini.doutMode == 1 && cell->Camera()) {
      const bool out = cell->Camera()->m_outputState[0] != 0;
      cell->SetCameraDigitalOutput(out);
      panel_->SetButtonState(1533, out);
    }
    EnablePanelForView(true);
    if (cell->State() != kCellIdle && mode != 4) return FocusCell(cell);
  }
  StopListenAudio();
  StopTalkBack();
  ClearSelection();
  EnablePanelForView(false);
}

void CQMXManagerDlg::SelectViewByIndexNoPanel(int view) {
  if (view >= kVisibleViews && view <= 32) return;
  CLiveViewCell* cell = IsVisibleView(view) ? Visible(view) : nullptr;
  if (cell == nullptr || cell->State() == kCellIdle) {
    ClearSelection();
    return;
  }
  selectedView_ = view;
  ShowFrame(cell);
  CCamInfo* cam = cell->Camera();
  const bool restricted = cam != nullptr && cam->IsRestrictedLogin();
  for (int id : kRestrictedFollowers)
    if (ui::Window* w = panel_->Button(id)) w->EnableWindow(!restricted);
  ShowBitrate(view, cell->GetMPEG4BitRate());
  ShowResolution(view, cell->FrameWidth(), cell->FrameHeight());
  panel_->SetCamInfo(cam);
}

void CQMXManagerDlg::SelectViewNoPanel(int view) { SelectViewByIndexNoPanel(view); }

void CQMXManagerDlg::Relayout() { SetLayout(division_, 0); }

bool CQMXManagerDlg::SaveSettings() {
  options_.rollIndex = settings_->node.timerInterval;  // the settings dialog may have changed it
  settings_->ini.saveFolder = options_.saveFolder;
  settings_->node.driveName = options_.driveName;
  settings_->node.screenArray = cells_.screenMap;
  settings_->node.divideNum = division_;
  return mgr::SaveSettings(*settings_, false);
}

void CQMXManagerDlg::PlayAlert(const char* file) {
  // An alert that cannot sound (no file, no sound server) leaves the visible alert alone.
  (void)audio::playSoundAsync(run_.folder + "/" + file);
}

std::string CQMXManagerDlg::ChannelText(CCamInfo& cam, int channel) {
  const ui::TreeItem item = ChannelItem(cam, channel);
  return item ? tree_->GetItemText(item) : std::string();
}

void CQMXManagerDlg::SetChannelText(CCamInfo& cam, int channel, const std::string& text) {
  if (const ui::TreeItem item = ChannelItem(cam, channel)) tree_->SetItemText(item, text);
}

void CQMXManagerDlg::Trace(int view, const char* event, const std::string& detail) {
  if (finalCount_ && std::string_view(event) == "file_final") ++*finalCount_;
  if (run_.report) run_.report->Event(view, event, detail);
}

void CQMXManagerDlg::DropReservation(int view) {
  if (book_.Drop(view, kVisibleTable) == ReservationBook::Result::NotSaved)
    Notice("The reservation could not be saved to " + book_.path());
}

void CQMXManagerDlg::SetViewAudio(int view, bool on) {
  if (CLiveViewCell* cell = Cell(view)) cell->SetEnableAudio(on);
}

void CQMXManagerDlg::DetachCamera(RecordingCell& view) {
  if (auto* live = dynamic_cast<LiveCell*>(&view)) live->SetCamera(nullptr);
  if (drag_.sourceView == &view) drag_.sourceView = nullptr;
}

void CQMXManagerDlg::RecordingCommand(int command) {
  CLiveViewCell* cell = Cell(selectedView_);
  if (cell == nullptr || !IsVisibleView(selectedView_)) {
    if (command == kCmdStartRecording || command == kCmdReserveRecording || command == kCmdRecordingOptions)
      ShowMessage("not Selected both OCX4, OCX ");
    return;
  }
  CCamInfo* cam = cell->Camera();
  const int c = ChannelOfCell(*cell);
  const int state = cell->State();
  switch (command) {
    case kCmdClose: control_.StopChannel(*cell, false); break;
    case kCmdStopRecording: control_.StopRecording(*cell); break;
    case kCmdQuickTake: control_.QuickTake(*cell); break;
    case kCmdStartRecording:
    case kCmdReserveRecording: {
      if (state == kCellPreviewCapture || cell->ReconnectReason() != 0 || cam == nullptr || c < 0) return;
      if (const std::string refusal = control_.DiskShortRefusal(); !refusal.empty()) {
        ShowMessage(refusal.c_str());
        return;
      }
      const bool ok = Parts().RunRecordingOptions(this, *cam, c, command, command == kCmdReserveRecording) == ui::IDOK;
      control_.StartOrReserve(*cell, command, ok);
      break;
    }
    case kCmdRecordingOptions: {
      if (cam == nullptr || c < 0) return;
      const bool reserved = cam->m_reserved[c] != 0;
      if (!((state == kCellPreviewCapture && cell->ReconnectReason() == 0) || reserved)) return;
      if (Parts().RunRecordingOptions(this, *cam, c, command, reserved) == ui::IDOK)
        control_.ApplyRecordingOptions(*cell);
      SelectViewByIndexNoPanel(cell->ViewNumber());
      break;
    }
    default: break;
  }
}

void CQMXManagerDlg::TakeSnapshot() {
  CLiveViewCell* cell = Cell(selectedView_);
  if (cell == nullptr || cell->Camera() == nullptr || cell->State() == kCellIdle) return;
  const std::string name = cell->Camera()->MakeSavePath(options_.driveName.c_str(), options_.saveFolder.c_str(),
                                                        cell->GetChannel(), kSnapshotPath, Now());
  const bool ok = cell->FileSnapShot(name);
  Trace(cell->ViewNumber(), "snapshot", "name=" + Quoted(name) + (ok ? " ok=1" : " ok=0"));
}

}  // namespace mgr
