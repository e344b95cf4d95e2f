#include "viewer_driver.h"

#include <QApplication>
#include <QImage>

#include <cmath>
#include <thread>

#include "driver_report.h"
#include "qmx_viewer_dlg.h"
#include "ui/control.h"
#include "ui/dialog.h"
#include "ui/drag_drop.h"
#include "ui/keys.h"
#include "ui/message_box.h"
#include "ui/message_loop.h"
#include "ui/messaging.h"
#include "viewer/core/recording_name.h"
#include "viewer/core/viewer_format.h"
#include "viewer_messages.h"
#include "win/path.h"

namespace viewer::app {

namespace {

const char* kindName(viewer::PlayerKind k) {
  return k == viewer::PlayerKind::Own ? "own" : k == viewer::PlayerKind::Graph ? "graph" : "none";
}

// Answers yes to the delete question.
class YesPrompter : public ui::Prompter {
 public:
  int Ask(ui::Window*, const std::string&, const std::string&, unsigned) override { return ui::IDYES; }
};

ui::Point centreOf(const ui::Window& w) {
  const ui::Rect r = w.ScreenRect();
  return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

int speedPosition(double rate) {
  const int positions[] = {0, 1, 2, 3, 4, 5, 10, 15, 20, 25};
  int best = 5;
  double nearest = 1e9;
  for (int p : positions) {
    const double d = std::fabs(viewer::speedOfPosition(p) - rate);
    if (d < nearest) nearest = d, best = p;
  }
  return best;
}

}  // namespace

ViewerDriver::ViewerDriver(CQMXViewerDlg& window, DriverOptions options) : w_(window), options_(std::move(options)) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { next(); });
}

void ViewerDriver::start() {
  setReporting(true);
  static YesPrompter yes;
  ui::SetPrompter(&yes);
  if (!options_.storage.empty()) w_.SetStoragePath(windowsPath(options_.storage));
  if (options_.hasDate) w_.calendar().SetDate(options_.year, options_.month, options_.day);
  timer_.start(50);
}

std::string ViewerDriver::windowsPath(const std::string& path) const {
  std::string out;
  if (!path.empty() && path[0] == '/' && win::toWindowsPath(path, out)) return out;
  return path;
}

int ViewerDriver::screenOf(const DriverStep& s) const {
  if (s.screen >= 0) return s.screen;
  const int sel = const_cast<CQMXViewerDlg&>(w_).wrapper().model().selected();
  return sel >= 0 && sel <= 3 ? sel : 0;
}

void ViewerDriver::next() {
  if (playing_) {
    tickPlay();
    return;
  }
  if (step_ >= options_.steps.size()) {
    QApplication::exit(exitCode_);
    return;
  }
  const int wait = run(options_.steps[step_++]);
  timer_.start(std::max(1, wait));
}

void ViewerDriver::printState(int i) {
  viewer::ScreenModel& s = w_.wrapper().model().screen(i);
  const viewer::ScreenProgress p = s.progress();
  const long long t =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count();
  report("state screen=%d state=%d position_ms=%lld frame=%lld decoded=%llu shown=%llu audio_ms=%llu rate=%g t_ms=%lld",
         i, s.state(), (long long)p.positionMs, (long long)p.picture, (unsigned long long)p.decoded,
         (unsigned long long)p.shown, (unsigned long long)p.audioMs, p.rate, t);
}

void ViewerDriver::printIndex(int i) {
  const viewer::EventBar& bar = w_.eventBar(i).bar();
  const viewer::ScreenModel& s = w_.wrapper().model().screen(i);
  report("index path=%s status=%d frames=%u events=%zu", viewer::indexPathOf(s.path()).c_str(),
         bar.maximum() > 0 ? 1 : 0, bar.maximum(), bar.spans().count());
}

void ViewerDriver::waitShown(int i, std::int64_t before) {
  viewer::ScreenModel& s = w_.wrapper().model().screen(i);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  ui::RunMessagesUntil([&] { return s.progress().picture != before || std::chrono::steady_clock::now() > deadline; },
                       3000);
  ui::RunMessagesFor(30);
}

int ViewerDriver::run(const DriverStep& step) {
  viewer::ScreenWrapperModel& model = w_.wrapper().model();
  switch (step.kind) {
    case DriverStep::List: {
      const viewer::RecordingBrowser& b = w_.tree().browser();
      for (const auto& h : b.tree().hosts())
        for (const auto& c : h.channels)
          for (const auto& r : c.recordings)
            report("tree host=%s channel=%s item=%s path=%s", h.address.c_str(), c.text.c_str(), r.text.c_str(),
                   r.path.c_str());
      report("days mask=%u", w_.calendar().markedDays());
      const viewer::CCalendarDate& d = w_.calendar().date();
      report("date=%04d-%02d-%02d", d.year(), d.month(), d.day());
      return 10;
    }
    case DriverStep::Open: {
      const int i = screenOf(step);
      const std::string path = windowsPath(step.text);
      w_.SelectScreen(i);
      const int ok = w_.OpenInScreen(i, path);
      const viewer::ScreenModel& s = model.screen(i);
      const viewer::ScreenOpenInfo& info = s.openInfo();
      report("open screen=%d ok=%d player=%s video=%s width=%u height=%u fps=%g audio=%d duration_ms=%lld", i, ok,
             kindName(info.kind), info.coding.c_str(), info.width, info.height, info.fps, info.audio ? 1 : 0,
             (long long)info.durationMs);
      if (!ok) exitCode_ = 2;
      else printIndex(i);
      return 50;
    }
    case DriverStep::Speed:
      w_.speedBar().SetPos(speedPosition(step.number));
      w_.ApplySpeed(true);
      for (int i = 0; i < 4; ++i)
        if (model.screen(i).hasRecording()) printState(i);
      return 10;
    case DriverStep::Play: {
      for (int i = 0; i < 4; ++i) {
        viewer::ScreenModel& s = model.screen(i);
        if (s.hasRecording() && s.state() != viewer::MODE_PLAY) s.Play();
      }
      w_.RefreshButtons(model.selectedState());
      playEnd_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::int64_t(step.number * 1000));
      playing_ = true;
      playToEnd_ = step.toEnd;
      stoppedSince_ = {};
      return 1;
    }
    case DriverStep::Pause:
      for (int i = 0; i < 4; ++i)
        if (model.screen(i).state() == viewer::MODE_PLAY) model.screen(i).Pause();
      ui::RunMessagesFor(100);
      for (int i = 0; i < 4; ++i)
        if (model.screen(i).hasRecording()) printState(i);
      return 10;
    case DriverStep::Jump: {
      const std::int64_t before = model.screen(step.screen).progress().picture;
      w_.EventBarJump(step.screen, step.number);
      waitShown(step.screen, before);
      printState(step.screen);
      return 10;
    }
    case DriverStep::Forward:
    case DriverStep::Rewind:
    case DriverStep::ToLast: {
      viewer::ScreenModel& s = model.screen(step.screen);
      const std::int64_t before = s.progress().picture;
      if (step.kind == DriverStep::Forward) s.Forward();
      else if (step.kind == DriverStep::Rewind) s.Rewind();
      else s.ToLast();
      waitShown(step.screen, before);
      printState(step.screen);
      return 10;
    }
    case DriverStep::Zoom: {
      const int percent = int(step.number);
      const int command = percent == 150   ? viewer::kZoom150
                          : percent == 200 ? viewer::kZoom200
                          : percent == 300 ? viewer::kZoom300
                          : percent == 400 ? viewer::kZoom400
                                           : viewer::kZoom100;
      model.screen(step.screen).SetZoomCommand(command);
      ui::RunMessagesFor(200);
      const viewer::Box d = model.screen(step.screen).zoom().destination();
      report("zoom screen=%d percent=%d left=%d top=%d width=%d height=%d", step.screen, percent, d.left, d.top,
             d.width(), d.height());
      return 10;
    }
    case DriverStep::Snapshot: {
      std::string file;
      std::int64_t picture = -1;
      const int ok = model.screen(step.screen).DoSnapShot(w_.storagePath(), &file, &picture);
      report("snapshot screen=%d ok=%d file=%s frame=%lld", step.screen, ok, file.c_str(), (long long)picture);
      return 10;
    }
    case DriverStep::Events: {
      const viewer::EventBar& bar = w_.eventBar(step.screen).bar();
      for (const viewer::EventSpan& sp : bar.spans().spans())
        report("span screen=%d start=%u end=%u flags=%u", step.screen, sp.start, sp.hasEnd ? sp.end : sp.start,
               unsigned(sp.flags));
      return 10;
    }
    case DriverStep::Key: {
      const std::string& n = step.text;
      const bool control = n.rfind("Ctrl+", 0) == 0;
      const std::string key = control ? n.substr(5) : n;
      unsigned vk = 0;
      if (key == "PageUp") vk = ui::VK_PRIOR;
      else if (key == "PageDown") vk = ui::VK_NEXT;
      else if (key == "Left") vk = ui::VK_LEFT;
      else if (key == "Right") vk = ui::VK_RIGHT;
      else if (key == "Up") vk = ui::VK_UP;
      else if (key == "Down") vk = ui::VK_DOWN;
      if (!vk) {
        report("key name=%s ok=0", n.c_str());
        exitCode_ = 3;
        return 10;
      }
      w_.calendar().PressKey(vk, control);
      ui::RunMessagesFor(50);
      const viewer::CCalendarDate& d = w_.calendar().date();
      report("date=%04d-%02d-%02d", d.year(), d.month(), d.day());
      return 10;
    }
    case DriverStep::Delete: {
      const std::string path = windowsPath(step.text);
      std::string gone;
      if (const ui::TreeItem item = w_.tree().FindItem(path)) {
        w_.tree().SelectItem(item);
        gone = w_.tree().Delete();
      }
      report("deleted path=%s", gone.c_str());
      return 10;
    }
    case DriverStep::DragToScreen: {
      // As the tree starts a drag of its item; dropped on the middle of screen N.
      unsigned effect = ui::DROPEFFECT_NONE;
      const ui::TreeItem item = w_.tree().FindItem(windowsPath(step.text));
      if (item) {
        w_.tree().SelectItem(item);
        ui::NotifyInfo n;
        n.from = w_.tree().hwnd();
        n.id = IDC_FILELIST;
        n.code = ui::TVN_BEGINDRAG;
        n.handle = item;
        ui::SendMessage(w_.hwnd(), ui::WM_NOTIFY, IDC_FILELIST, ui::LPARAM(&n));
        if (ui::IsDragging()) effect = ui::DragDropAt(centreOf(*w_.wrapper().screen(step.screen)));
      }
      ui::RunMessagesFor(50);
      report("drop source=tree target=%d effect=%u", step.screen, effect);
      printState(step.screen);
      return 10;
    }
    case DriverStep::DragToTree: {
      // A press on the middle of screen N starts its drag; dropped on the middle of the tree.
      CQMXScreen& screen = *w_.wrapper().screen(step.screen);
      const ui::LPARAM at = ui::PointToLParam(screen.width() / 2, screen.height() / 3);
      screen.Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
      const unsigned effect = ui::IsDragging() ? ui::DragDropAt(centreOf(w_.tree())) : ui::DROPEFFECT_NONE;
      ui::RunMessagesFor(50);
      report("drop source=%d target=tree effect=%u", step.screen, effect);
      printState(step.screen);
      return 10;
    }
    case DriverStep::Screenshot: {
      ui::RunMessagesFor(300);
      const QImage img = w_.grab().toImage();
      const bool ok = img.save(QString::fromStdString(step.text), "PNG");
      report("screenshot file=%s ok=%d width=%d height=%d", step.text.c_str(), ok ? 1 : 0, img.width(), img.height());
      return 10;
    }
  }
  return 10;
}

void ViewerDriver::tickPlay() {
  viewer::ScreenWrapperModel& model = w_.wrapper().model();
  for (int i = 0; i < 4; ++i)
    if (model.screen(i).hasRecording()) printState(i);
  const auto now = std::chrono::steady_clock::now();
  if (playToEnd_) {
    // Every screen stopped: its take ended (and its sound was played out). A little longer,
    // so a take that goes on into the next one is seen to.
    bool any = false;
    for (int i = 0; i < 4; ++i) any = any || model.screen(i).state() == viewer::MODE_PLAY;
    if (any) stoppedSince_ = {};
    else if (stoppedSince_ == std::chrono::steady_clock::time_point{}) stoppedSince_ = now;
    else if (now - stoppedSince_ >= std::chrono::milliseconds(500)) playEnd_ = now;
  }
  if (now >= playEnd_) {
    playing_ = false;
    timer_.start(1);
    return;
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(playEnd_ - std::chrono::steady_clock::now());
  timer_.start(int(std::min<std::int64_t>(100, std::max<std::int64_t>(1, left.count()))));
}

}  // namespace viewer::app
