// The main window between the tree and the screens: drives, dates and marked days, opening by
// double-click and drop, the end of a take, deleting.
#include <cstdio>

#include "driver_report.h"
#include "qmx_viewer_dlg.h"
#include "ui/dialog.h"
#include "ui/drag_drop.h"
#include "ui/message_box.h"
#include "ui/messaging.h"
#include "viewer/core/debug_line.h"
#include "viewer/core/recording_browser.h"
#include "viewer/core/viewer_format.h"
#include "viewer/core/viewer_texts.h"
#include "viewer_drag_state.h"
#include "viewer_messages.h"
#include "win/file_find.h"

namespace viewer::app {

namespace {
std::string text(int number) { return viewer::ViewerText(number); }
}  // namespace

void CQMXViewerDlg::DriveChanged() {
  if (driveIndex_ < 0) driveIndex_ = drives_->GetCurSel();
  const std::string root = drives_->GetSelectedPath();
  if (root.empty() || win::getFileAttributes(root.substr(0, 3)) == win::INVALID_FILE_ATTRIBUTES) {
    drives_->SetCurSel(driveIndex_);  // not accessible: back to the last accepted drive
    return;
  }
  showFreeSpace();
  char path[300];
  std::snprintf(path, sizeof path, "%c:\\%s", root[0], settings_.saveFolder.c_str());
  storagePath_ = path;
  tree_->Fill(storagePath_, calendar_->date());
  driveIndex_ = drives_->GetCurSel();
  MarkDays();
  DateHandler();
}

void CQMXViewerDlg::MarkDays() {
  if (!calendar_) return;
  const viewer::CCalendarDate& d = calendar_->date();
  calendar_->SetMarkedDays(viewer::daysWithRecordings(storagePath_, d.year(), d.month()));
}

void CQMXViewerDlg::DateHandler() {
  if (!calendar_ || !tree_) return;
  const viewer::CCalendarDate& d = calendar_->date();
  if (haveLastDate_ && d.year() == lastYear_ && d.month() == lastMonth_ && d.day() == lastDay_) return;
  if (!haveLastDate_ || d.month() != lastMonth_ || d.year() != lastYear_) MarkDays();
  haveLastDate_ = true;
  lastYear_ = d.year(), lastMonth_ = d.month(), lastDay_ = d.day();
  tree_->DeleteAllItems();
  if (!tree_->Fill(storagePath_, d)) calendar_->EnableWindow(true);
}

int CQMXViewerDlg::OpenInScreen(int i, const std::string& path) {
  viewer::ScreenWrapperModel& w = wrapper_->model();
  if (i < 0 || i > 3) return 0;
  w.SetIndexQuietly(i);
  if (!w.OpenMediaFile(path)) {
    dragState().sourceScreen = dragState().treeSource = ui::kNoWindow;
    return 0;
  }
  bars_[std::size_t(i)]->SetIndexFile(path);
  if (const ui::TreeItem item = tree_->FindItem(path)) tree_->MarkItem(item, 1);
  button(IDC_MULTI)->Enable(true);
  button(IDC_SINGLE)->Enable(true);
  return 1;
}

void CQMXViewerDlg::OnDblclkFilelist() {
  viewer::debugLine("CQMXViewerDlg::OnDblclkFilelist start");
  const ui::TreeItem item = tree_->GetSelectedItem();
  if (!tree_->IsRecordingItem(item)) return;
  const std::string path = tree_->GetPath(item);
  if (path.size() <= 3) return;
  viewer::ScreenWrapperModel& w = wrapper_->model();
  const int before = w.selected();
  auto play = [&](int i) {
    viewer::ScreenModel& s = w.screen(i);
    if (s.Play()) {
      if (const ui::TreeItem it = tree_->FindItem(path)) tree_->MarkItem(it, 1);
    }
    bars_[std::size_t(i)]->SetIndexFile(path);
  };
  if (w.multiView() && !dragState().dragging) {
    // A screen that shows the same address and channel gets the new take.
    for (int i = 0; i < 4; ++i) {
      w.SetIndexQuietly(i);
      if (w.screen(i).hasRecording() && w.SameChannel(path)) {
        if (const ui::TreeItem old = tree_->FindItem(w.screen(i).path())) tree_->MarkItem(old, 0);
        viewer::debugLine("CQMXViewerDlg::OnDblclkFilelist same channel in screen %d", i);
        if (!w.OpenMediaFile(path)) {
          dragState().sourceScreen = dragState().treeSource = ui::kNoWindow;
          return;
        }
        play(i);
        RefreshButtons(w.screen(i).state());
        return;
      }
    }
    // Else the first free screen from the selected one on.
    const int from = before >= 0 && before <= 3 ? before : 0;
    bool allBusy = true;
    for (int k = 0; k < 4; ++k) {
      const int i = (from + k) % 4;
      if (w.screen(i).hasRecording()) continue;
      allBusy = false;
      w.SetIndexQuietly(i);
      viewer::debugLine("CQMXViewerDlg::OnDblclkFilelist free screen %d", i);
      if (!w.OpenMediaFile(path)) {
        dragState().sourceScreen = dragState().treeSource = ui::kNoWindow;
        return;
      }
      play(i);
      RefreshButtons(w.screen(i).state());
      return;
    }
    w.SetIndexQuietly(before);
    if (allBusy && before == 4) return;  // all screens busy and all selected: nothing opens
  }
  const int sel = w.selected();
  if (sel < 0 || sel > 3) return;
  if (!w.OpenMediaFile(path)) {
    dragState().sourceScreen = dragState().treeSource = ui::kNoWindow;
    return;
  }
  if (w.Play()) {
    if (const ui::TreeItem it = tree_->FindItem(path)) tree_->MarkItem(it, 1);
    bars_[std::size_t(sel)]->SetIndexFile(path);
  }
  RefreshButtons(w.screen(sel).state());
  button(IDC_MULTI)->Enable(true);
  button(IDC_SINGLE)->Enable(true);
}

int CQMXViewerDlg::screenIndexOfId(int id) const { return id >= 32774 && id <= 32777 ? id - 32774 : -1; }

void CQMXViewerDlg::screenNotify(int code, ui::LPARAM lp) {
  viewer::ScreenWrapperModel& w = wrapper_->model();
  if (code == viewer::kNotifyClicked) {
    const int i = screenIndexOfId(int(lp));
    if (w.multiView() && i >= 0) SelectScreen(i);
    return;
  }
  if (code == viewer::kNotifyDoubleClicked) {
    if (w.selected() >= 0 && w.selected() <= 3 && w.screen(w.selected()).hasRecording())
      Command(w.multiView() ? IDC_SINGLE : IDC_MULTI);
    return;
  }
  if (code == viewer::kNotifyEnded) {
    const int i = wrapper_->indexOf(ui::HWND(lp));
    if (i >= 0) endOfTake(i);
    return;
  }
  if (w.multiView() && w.selected() >= 0) SelectScreen(w.selected());
  RefreshButtons(w.selectedState());
}

void CQMXViewerDlg::endOfTake(int i) {
  viewer::ScreenWrapperModel& w = wrapper_->model();
  viewer::ScreenModel& s = w.screen(i);
  const unsigned long long decoded = s.endProgress().decoded;
  const ui::TreeItem item = tree_->FindItem(s.path());
  const ui::TreeItem next = item ? tree_->GetNextSiblingItem(item) : 0;
  if (!item || !next) {
    RefreshButtons(s.state());
    s.Stop();
    report("ended screen=%d next= decoded=%llu", i, decoded);
    return;
  }
  tree_->MarkItem(item, 0);
  const std::string nextPath = tree_->GetPath(next);
  if (nextPath.size() <= 3) return;
  int use = i;
  const int holder = w.screenHolding(nextPath);
  if (holder >= 0 && holder != i) {
    // The next take already shows elsewhere: this screen closes, that one starts it again.
    bars_[std::size_t(i)]->Clear();
    s.Close();
    use = holder;
  }
  tree_->SelectItem(next);
  viewer::ScreenModel& target = w.screen(use);
  report("ended screen=%d next=%s decoded=%llu", i, nextPath.c_str(), decoded);
  if (!target.SetMediaFile(nextPath)) {
    dragState().sourceScreen = dragState().treeSource = ui::kNoWindow;
    return;
  }
  bars_[std::size_t(use)]->SetIndexFile(nextPath);
  target.Play();
  tree_->MarkItem(next, 1);
  target.SetRate(speed());
}

int CQMXViewerDlg::ScreenHolding(const std::string& path) { return wrapper_->model().screenHolding(path); }
bool CQMXViewerDlg::ScreenPlaying(int i) { return wrapper_->model().screen(i).state() == viewer::MODE_PLAY; }
void CQMXViewerDlg::PauseScreen(int i) { wrapper_->model().screen(i).Pause(); }
void CQMXViewerDlg::PlayScreen(int i) { wrapper_->model().screen(i).Play(); }

void CQMXViewerDlg::ReleaseScreen(int i) {
  viewer::ScreenModel& s = wrapper_->model().screen(i);
  s.Stop();
  (void)ui::PostMessage(hwnd(), WM_SCREEN_NOTIFY, viewer::kNotifyClicked,
                        ui::LPARAM(32774 + i));  // on our own live window: it cannot fail
  s.Close();
  bars_[std::size_t(i)]->Clear();
}

bool CQMXViewerDlg::ConfirmDelete() {
  return ui::MessageBox(this, text(viewer::text::kDeleteQuestion), text(viewer::text::kWarning),
                        ui::MB_YESNO | ui::MB_ICONWARNING) == ui::IDYES;
}

unsigned CQMXViewerDlg::DragOver(ui::Window* target, const ui::DragData& d) {
  ViewerDragState& st = dragState();
  const bool fromScreen = d.source && wrapper_->indexOf(d.source->hwnd()) >= 0;
  const bool toTree = target && target->id() == IDC_FILELIST;
  if (fromScreen) return toTree ? ui::DROPEFFECT_MOVE : ui::DROPEFFECT_NONE;
  if (d.source == tree_) {
    if (toTree || st.treeSource == ui::kNoWindow) return ui::DROPEFFECT_NONE;
    // Over a screen the drag selects it as a click would.
    ui::SendMessage(target->hwnd(), ui::WM_LBUTTONDOWN, 0, ui::PointToLParam(3, 3));
    return ui::DROPEFFECT_COPY;
  }
  return ui::DROPEFFECT_NONE;
}

bool CQMXViewerDlg::Drop(ui::Window* target, const ui::DragData& d) {
  ViewerDragState& st = dragState();
  const int from = d.source ? wrapper_->indexOf(d.source->hwnd()) : -1;
  bool done = false;
  if (target == tree_ && from >= 0) {
    viewer::ScreenWrapperModel& w = wrapper_->model();
    if (w.selected() >= 0 && w.selected() <= 3) {
      bars_[std::size_t(w.selected())]->Clear();
      w.Close();
    }
    st.sourceScreen = ui::kNoWindow;
    done = true;
  } else if (d.source == tree_ && target != tree_) {
    ui::NotifyInfo n;
    n.from = tree_->hwnd();
    n.id = IDC_FILELIST;
    n.code = ui::NM_DBLCLK;
    ui::SendMessage(hwnd(), ui::WM_NOTIFY, IDC_FILELIST, ui::LPARAM(&n));
    done = true;
  }
  st.dragging = false;
  return done;
}

}  // namespace viewer::app
