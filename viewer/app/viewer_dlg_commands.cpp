// The main window's buttons: transport, views, screen selection, speed, snapshots, About.
#include "qmx_viewer_dlg.h"
#include "ui/messaging.h"
#include "ui/value_controls.h"
#include "viewer/core/viewer_format.h"
#include "viewer/core/viewer_texts.h"
#include "viewer_about_dlg.h"
#include "viewer_drag_state.h"
#include "viewer_messages.h"

namespace viewer::app {

namespace {
std::string text(int number) { return viewer::ViewerText(number); }
}  // namespace

double CQMXViewerDlg::speed() const { return viewer::speedOfPosition(speedBar_ ? speedBar_->GetPos() : 5); }

void CQMXViewerDlg::enableTransport(bool on) {
  for (int id : {IDC_REWIND, IDC_PLAY, IDC_TOFIRST, IDC_FORWARD, IDC_TOLAST})
    if (auto* b = button(id)) b->Enable(on);
}

void CQMXViewerDlg::RefreshButtons(int s) {
  enableTransport(s != 0);
  CBitmapStateButton* play = button(IDC_PLAY);
  if (!play) return;
  if (s == viewer::MODE_PLAY) {
    play->SetState(1);
    ui::SetToolTip(play, text(viewer::text::kPause));
  } else if (s == viewer::MODE_PAUSE) {
    play->SetState(0);
    ui::SetToolTip(play, text(viewer::text::kPlay));
  } else if (s == viewer::MODE_STOPPING) {
    play->SetState(0);
  }
}

void CQMXViewerDlg::SelectScreen(int b) {
  if (b < 0 || b > 4) return;
  for (int i = 0; i < 5; ++i) {
    CBitmapStateButton* btn = button(i == 4 ? IDC_SELECT_ALL : IDC_CHANNEL1 + i);
    if (!btn) continue;
    btn->Enable(true);
    btn->SetState(i == b ? 1 : 0);
  }
  if (selectedLabel_) selectedLabel_->SetText(b == 4 ? "A" : std::to_string(b + 1));
  if (!wrapper_) return;
  viewer::ScreenWrapperModel& w = wrapper_->model();
  w.Select(b);
  if (b < 4) {
    viewer::ScreenModel& s = w.screen(b);
    RefreshButtons(s.state());
    if (!dragState().dragging && s.path().size() >= 3 && calendar_ && tree_) {
      const std::int64_t start = s.startTime();
      if (start >= 0) calendar_->SetDate(start);
      if (const ui::TreeItem item = tree_->FindItem(s.path())) tree_->SelectItem(item);
    }
  } else {
    RefreshButtons(w.combinedState());
  }
  if (w.multiView()) wrapper_->DrawSelection(b == 4);
}

void CQMXViewerDlg::Command(int id) {
  viewer::ScreenWrapperModel& w = wrapper_->model();
  const int sel = w.selected();
  const bool all = sel == 4;
  switch (id) {
    case IDC_REWIND:
    case IDC_FORWARD:
      if (all) id == IDC_REWIND ? w.RewindAll() : w.ForwardAll();
      else id == IDC_REWIND ? w.Rewind() : w.Forward();
      break;
    case IDC_PLAY: PlayPause(); break;
    case IDC_TOFIRST:
      if (all) {
        bool any = false;
        for (int i = 0; i < 4; ++i)
          any = any || w.screen(i).state() == viewer::MODE_PLAY || w.screen(i).state() == viewer::MODE_PAUSE;
        if (any) {
          w.StopAll();
          RefreshButtons(w.combinedState());
        }
      } else if (w.selectedState() == viewer::MODE_PLAY || w.selectedState() == viewer::MODE_PAUSE) {
        w.Stop();
        RefreshButtons(w.selectedState());
      }
      break;
    case IDC_TOLAST:
      if (all) {
        bool any = false;
        for (int i = 0; i < 4; ++i)
          any = any || w.screen(i).state() == viewer::MODE_PLAY || w.screen(i).state() == viewer::MODE_PAUSE;
        if (any) w.ToLastAll();
      } else if (w.selectedState() == viewer::MODE_PLAY || w.selectedState() == viewer::MODE_PAUSE) {
        w.ToLast();
      }
      break;
    case IDC_ABOUT:
      button(IDC_ABOUT)->ShowNormal();
      ShowAbout();
      break;
    case IDC_MINIMIZE:
      button(IDC_MINIMIZE)->ShowNormal();
      Send(ui::WM_SYSCOMMAND, ui::SC_MINIMIZE, 0);
      break;
    case IDC_CLOSE: Send(ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0); break;
    case IDC_SINGLE:
      if (w.multiView() && sel >= 0 && sel <= 3) {
        wrapper_->SingleView(sel);
        button(IDC_SINGLE)->SetState(1);
        button(IDC_MULTI)->SetState(0);
      } else if (!w.multiView()) {
        button(IDC_SINGLE)->SetState(1);
      }
      update();
      break;
    case IDC_MULTI:
      if (w.multiView()) {
        button(IDC_MULTI)->SetState(1);
      } else {
        wrapper_->MultiView();
        button(IDC_SINGLE)->SetState(0);
        button(IDC_MULTI)->SetState(1);
        for (int b = IDC_CHANNEL1; b <= IDC_CHANNEL1 + 3; ++b) button(b)->Enable(true);
        button(IDC_SELECT_ALL)->Enable(true);
        SelectScreen(w.selected());
      }
      update();
      break;
    case IDC_SELECT_ALL:
      if (w.multiView()) SelectScreen(4);
      break;
    default:
      if (id >= IDC_CHANNEL1 && id <= IDC_CHANNEL1 + 3) {
        const int b = id - IDC_CHANNEL1;
        if (!w.multiView() && !w.screen(b).hasRecording()) {
          SelectScreen(sel);
        } else {
          if (!w.multiView()) wrapper_->SingleView(b);
          SelectScreen(b);
        }
      }
      break;
  }
}

void CQMXViewerDlg::PlayPause() {
  viewer::ScreenWrapperModel& w = wrapper_->model();
  ui::SetToolTip(button(IDC_PLAY), text(viewer::text::kPause));
  if (w.selected() == 4) {
    if (!firstPlayAll_) {
      firstPlayAll_ = true;
      w.StopAll();
    }
    if (w.combinedState() == viewer::MODE_PLAY) w.PauseAll();
    else w.PlayAll();
    RefreshButtons(w.combinedState());
    return;
  }
  const int sel = w.selected();
  if (sel < 0 || sel > 3) return;
  viewer::ScreenModel& s = w.screen(sel);
  if (!s.hasRecording()) {
    const std::string path = tree_->GetPath(tree_->GetSelectedItem());
    if (!w.OpenMediaFile(path)) {
      dragState().sourceScreen = dragState().treeSource = ui::kNoWindow;
      return;
    }
    RefreshButtons(s.state());
    bars_[std::size_t(sel)]->SetIndexFile(s.path());
    button(IDC_MULTI)->Enable(true);
    button(IDC_SINGLE)->Enable(true);
  }
  if (s.state() == viewer::MODE_PLAY) w.Pause();
  else w.Play();
  RefreshButtons(s.state());
}

void CQMXViewerDlg::ApplySpeed(bool toScreens) {
  const double v = speed();
  ui::SetToolTip(speedBar_, viewer::speedToolTip(text(viewer::text::kCurrentSpeed), v));
  speedLabel_->SetText(viewer::speedLabel(v));
  if (!toScreens) return;
  viewer::ScreenWrapperModel& w = wrapper_->model();
  for (int i = 0; i < 4; ++i) {
    viewer::ScreenModel& s = w.screen(i);
    if (!s.hasRecording()) continue;
    if (s.rate() == v) continue;  // an unchanged speed changes nothing
    if (!s.SetRate(v)) break;
  }
}

void CQMXViewerDlg::EventBarJump(int bar, double fraction) {
  if (bar < 0 || bar > 3) return;
  SelectScreen(bar);
  wrapper_->model().screen(bar).MoveFrame(fraction);
}

void CQMXViewerDlg::Snapshot() {
  viewer::ScreenWrapperModel& w = wrapper_->model();
  if (w.selected() < 0 || w.selected() > 3) return;
  w.SnapShot(storagePath_);
}

void CQMXViewerDlg::ShowAbout() {
  CViewerAboutDlg about(this, folder_, settings_.oem);
  about.DoModal();
}

}  // namespace viewer::app
