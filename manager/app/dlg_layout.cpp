// Screen divisions windowed and full screen, the reconnect overlays over the views, captions.
#include <array>

#include "manager/core/cam_info.h"
#include "manager/core/screen_layout.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"
#include "ui/monitors.h"

namespace mgr {
namespace {

ui::Rect ToRect(const Box& b) { return ui::Rect::FromXYWH(b.x, b.y, b.w, b.h); }

std::vector<MonitorBox> MonitorBoxes() {
  std::vector<MonitorBox> out;
  for (const ui::MonitorInfo& m : ui::Monitors())
    out.push_back({m.id, {m.bounds.left, m.bounds.top, m.bounds.Width(), m.bounds.Height()}});
  return out;
}

}  // namespace

void CQMXManagerDlg::CentreOnMonitor() {
  if (fullScreen_) return;
  const ui::Rect w = WindowRect();
  const MonitorBox m = FullScreenMonitor(MonitorBoxes(), run_.monitor, {w.left, w.top, w.Width(), w.Height()});
  const int width = settings_->ini.skinWidth, height = settings_->ini.skinHeight;
  MoveWindow(m.bounds.x + (m.bounds.w - width) / 2, m.bounds.y + (m.bounds.h - height) / 2, width, height);
}

void CQMXManagerDlg::PlaceCells(const std::vector<Box>& boxes, int count) {
  std::array<bool, 16> placed{};
  for (int k = 0; k < count && k < static_cast<int>(boxes.size()); ++k) {
    const int view = cells_.screenMap[k];
    if (view >= 16) continue;  // an empty place
    CLiveViewCell* cell = Visible(view);
    cell->MoveWindow(ToRect(boxes[k]));
    cell->ShowWindow(true);
    placed[view] = true;
  }
  for (int view = 0; view < 16; ++view) {
    if (placed[view]) continue;
    CLiveViewCell* cell = Visible(view);
    cell->ShowWindow(false);
    if (division_ == 2) cell->MoveWindow(-10000, -10000, cell->width(), cell->height());
  }
}

bool CQMXManagerDlg::SetLayout(int division, int hint) {
  if (!IsDivision(division)) return false;
  const int areaW = fullScreen_ ? width() : kWindowedArea.w, areaH = fullScreen_ ? height() : kWindowedArea.h;
  division_ = division;
  if (division == 1) {
    for (CLiveViewCell* cell : VisibleCells()) cell->ShowWindow(false);
    CLiveViewCell* cell = Cell(selectedView_);
    if (cell == nullptr && cells_.screenMap[0] < 16) cell = Visible(cells_.screenMap[0]);
    if (cell != nullptr) {
      const int w = hint != 0 ? hint : cell->FrameWidth();
      Box b = SingleViewBox(cell->State() == kCellIdle, w, fullScreen_, settings_->ini.skinWidth,
                            settings_->ini.skinHeight, areaW, areaH);
      cell->MoveWindow(ToRect(b));
      cell->ShowWindow(true);
    }
  } else {
    lastMultiDivision_ = division;
    PlaceCells(fullScreen_ ? FullScreenPositions(division, areaW, areaH) : WindowedPositions(division),
               ScreenCount(division));
  }
  SelectViewByIndexNoPanel(selectedView_);
  RefreshReconnectButtons();
  Trace(-1, "layout", "division=" + std::to_string(division) + (fullScreen_ ? " full=1" : " full=0"));
  return true;
}

void CQMXManagerDlg::ShowSkinParts(bool show) {
  for (auto& [id, w] : skin_)
    if (w) w->ShowWindow(show);
  if (panel_) panel_->Window()->ShowWindow(show);
}

void CQMXManagerDlg::EnterFullScreen() {
  if (fullScreen_) return;
  backgroundPainting_ = false;
  fullScreen_ = true;
  const ui::Rect w = WindowRect();
  // One existing monitor: this instance's, or the window's when that one is gone.
  const MonitorBox m = FullScreenMonitor(MonitorBoxes(), run_.monitor, {w.left, w.top, w.Width(), w.Height()});
  (void)ui::ShowFullScreen(this, m.id);  // a monitor that went away leaves the window where it is
  ShowSkinParts(false);
  SetLayout(division_, 0);
  backgroundPainting_ = true;
  Invalidate();
}

void CQMXManagerDlg::LeaveFullScreen() {
  if (!fullScreen_) return;
  backgroundPainting_ = false;
  fullScreen_ = false;
  ui::EndFullScreen(this, WindowRect());
  CentreOnMonitor();
  ShowSkinParts(true);
  Timer1();
  SetLayout(division_, 0);
  backgroundPainting_ = true;
  Invalidate();
}

void CQMXManagerDlg::RefreshReconnectButtons() {
  for (int k = 0; k < 16; ++k) {
    const int view = cells_.screenMap[k];
    if (view >= 16) continue;
    CLiveViewCell* cell = Visible(view);
    CCamInfo* cam = cell->Camera();
    if (cell->ReconnectReason() == 0 || cam == nullptr) continue;
    const int c = ChannelOfCell(*cell);
    if (c >= 0 && cam->m_displayFlag[c]) {
      overlays_[view]->MoveWindow(1, 1, cell->width() - 2, cell->height() - 2);
      overlays_[view]->ShowWindow(true);
      overlays_[view]->raise();
    } else {
      cell->SetReconnectReason(0);
      overlays_[view]->ShowWindow(false);
    }
  }
}

// The flags go to every view on a position while captions are shown.
void CQMXManagerDlg::ApplyCaptions() {
  for (int k = 0; k < 16; ++k)
    if (cells_.screenMap[k] < 16) Visible(cells_.screenMap[k])->SetCaptionData(captionsShown_ ? captionFlags_ : 0);
}

void CQMXManagerDlg::CaptionCommand(int command) {
  // 32769 server (bit 32, switch 2), 32770 channel (1, switch 0), 32771 video size (8, switch
  // 1), 32772 event (16, switch 3).
  static constexpr int kSwitch[4] = {2, 0, 1, 3};
  static constexpr int kBit[4] = {32, 1, 8, 16};
  const int i = command - kCmdCaptionFirst;
  if (i < 0 || i > 3) return;
  std::int32_t& on = settings_->node.captionInfo[kSwitch[i]];
  on = on ? 0 : 1;
  captionFlags_ = on ? (captionFlags_ | kBit[i]) : (captionFlags_ & ~kBit[i]);
  if (captionsShown_) ApplyCaptions();
}

void CQMXManagerDlg::CaptionButton() {
  captionsShown_ = !captionsShown_;
  settings_->node.captionDisplay = captionsShown_ ? 0 : 1;
  ApplyCaptions();
}

}  // namespace mgr
