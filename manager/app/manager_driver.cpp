#include "manager_driver.h"

#include <QPixmap>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "manager/core/cam_info.h"
#include "manager/ui/ctrl_messages.h"

#include "driver_answers.h"
#include "manager/core/screen_layout.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"
#include "ui/drag_drop.h"
#include "ui/messaging.h"
#include "ui/suspend_notice.h"

namespace mgr {
namespace {

bool ToInt(const std::string& s, int& out) {
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0') return false;
  out = static_cast<int>(v);
  return true;
}

// A click as the mouse makes it: press and release at the window's middle.
void Click(ui::Window* w) {
  if (w == nullptr) return;
  const ui::LPARAM at = ui::PointToLParam(w->width() / 2, w->height() / 2);
  w->Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
  w->Send(ui::WM_LBUTTONUP, 0, at);
}

// A cell is clicked on its control's window while that shows, else on itself.
void ClickCell(CLiveViewCell* cell) {
  if (cell == nullptr) return;
  ui::Window* viewer = cell->ViewerWindow();
  Click(viewer && viewer->isVisible() ? viewer : cell);
}

}  // namespace

bool ParseDriverAction(const std::string& text, DriverAction& out, std::string* why) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) {
    if (why) *why = "an action is T:ACTION";
    return false;
  }
  char* end = nullptr;
  out.at = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + colon || out.at < 0) {
    if (why) *why = "T is seconds after start";
    return false;
  }
  const std::string action = text.substr(colon + 1);
  const auto eq = action.find('=');
  out.name = action.substr(0, eq);
  out.value = eq == std::string::npos ? "" : action.substr(eq + 1);
  static const char* kWithValue[] = {"layout", "select", "rec",      "stoprec", "quick", "close",  "drop",  "cancel",
                                     "folder", "totree", "timesync", "output",  "talk",  "talkch", "serial"};
  static const char* kPlain[] = {"full", "normal", "suspend", "cells", "talkback"};
  for (const char* n : kWithValue) {
    if (out.name != n) continue;
    if (out.value.empty() && why) *why = out.name + " needs a value";
    return !out.value.empty();
  }
  for (const char* n : kPlain)
    if (out.name == n) return true;
  if (IsCommandAction(out.name)) {
    if (out.value.empty() && why) *why = out.name + " needs a value";
    return !out.value.empty();
  }
  if (why) *why = "unknown action " + out.name;
  return false;
}

// The device links: the clock, the outputs, talk-back and the serial port.
//   timesync=V          the time to view V now
//   output=V:INDEX:ON   output INDEX of view V's device on (1) or off (0), as its pop-up does
//   talk=V              the talk-back switch on and talk-back for view V's camera (single target)
//   talk=all            the switch on, talk-back for the masked views' cameras (multi target)
//   talk=off            the switch off, talk-back stopped
//   talkch=V            view V in or out of the multi-target mask
//   talkback            the line "talkback running= servers="
//   serial=N | close    COMn opened as the remote controller's port (as "Com open" does), or closed
bool ManagerDriver::PerformDeviceLink(CQMXManagerDlg& dlg, const DriverAction& a) {
  CDeviceLinks& links = dlg.Links();
  int v = -1;
  const bool number = ToInt(a.value, v);
  auto talkLine = [&] {
    if (report_)
      report_->Line("talkback running=" + std::to_string(links.TalkBack().Running() ? 1 : 0) +
                    " servers=" + std::to_string(links.TalkBack().Servers()));
  };
  if (a.name == "timesync") return number && IsVisibleView(v) && links.SendTimeSync(dlg.Cell(v), dlg.Now());
  if (a.name == "output") {
    int view = -1, index = -1, on = -1;
    if (std::sscanf(a.value.c_str(), "%d:%d:%d", &view, &index, &on) != 3 || !IsVisibleView(view)) return false;
    if (index < 0 || index > 16) return links.SetDigitalOutputBit(dlg.Cell(view), index, on != 0);
    // The button of view V's channel pop-up, with its check state.
    links.SetPopupView(view);
    dlg.Send(WM_CTRL_CLICKED, static_cast<ui::WPARAM>(1150 + index), on != 0 ? 1 : 0);
    links.SetPopupView(-1);
    return dlg.Cell(view)->State() != kCellIdle;
  }
  if (a.name == "talkch") {
    if (!number || !IsVisibleView(v)) return false;
    dlg.Send(WM_CTRL_CLICKED, static_cast<ui::WPARAM>(6119 + v), 0);  // the talk channel dialog's cell
    return true;
  }
  if (a.name == "talkback") {
    talkLine();
    return true;
  }
  if (a.name == "talk") {
    NodePublic& node = dlg.Settings().node;
    if (a.value == "off") {
      dlg.Options().talkBackOn = false;
      links.StopTalkBack();
    } else if (a.value == "all") {
      node.sendAudioType = 0;
      dlg.Options().sendAudioType = 0;
      dlg.Options().talkBackOn = true;
      links.StartTalkBack(nullptr);
    } else {
      if (!number || !IsVisibleView(v) || dlg.Cell(v)->Camera() == nullptr) return false;
      node.sendAudioType = 1;
      dlg.Options().sendAudioType = 1;
      dlg.Options().talkBackOn = true;
      CCamInfo* cam = dlg.Cell(v)->Camera();
      links.StartTalkBack(cam->m_enableMic ? cam : nullptr);
    }
    talkLine();
    return true;
  }
  if (a.name == "serial") {
    NodePublic& node = dlg.Settings().node;
    links.CloseSerialPort();
    int opened = 0;
    if (a.value != "close") {
      if (!number || v < 1 || v > 11) return false;
      node.comOpen = 1;
      node.serialPort = v - 1;
      opened = links.OpenRemoteSerialPort();
      if (!opened) node.comOpen = 0;
    } else {
      node.comOpen = 0;
    }
    if (report_)
      report_->Line("serial open=" + std::to_string(opened) + " port=" +
                    (opened ? "COM" + std::to_string(links.SerialPort().PortNumber()) : std::string("none")));
    return a.value == "close" || opened == 1;
  }
  return false;
}

void ManagerDriver::Arm(CQMXManagerDlg& dlg) {
  if (report_) InstallMenuAnswers(report_);
  for (const DriverAction& a : actions_) {
    QTimer::singleShot(static_cast<int>(a.at * 1000), &dlg, [this, &dlg, a] {
      // The wall clock as the action begins: benchmarks time what reaches a device against it.
      const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
      const bool ok = Perform(dlg, a);
      char at[48];
      std::snprintf(at, sizeof at, " wall=%.6f", wall);
      if (report_)
        report_->Event(-1, "action",
                       "name=" + a.name + (a.value.empty() ? "" : " value=" + a.value) + (ok ? " ok=1" : " ok=0") + at);
    });
  }
  if (seconds_ > 0) QTimer::singleShot(static_cast<int>(seconds_ * 1000), &dlg, [this, &dlg] { Finish(dlg); });
}

void ManagerDriver::Finish(CQMXManagerDlg& dlg) {
  if (report_) report_->Cells(dlg);
  if (report_) report_->Event(-1, "close", "");
  if (!screenshot_.empty()) dlg.grab().save(QString::fromStdString(screenshot_), "PNG");
  (void)ui::PostMessage(dlg.hwnd(), ui::WM_CLOSE, 0, 0);  // the normal close
}

bool ManagerDriver::Perform(CQMXManagerDlg& dlg, const DriverAction& a) {
  int v = -1;
  const bool number = ToInt(a.value, v);
  auto command = [&](int id) {
    if (!number || !IsVisibleView(v)) return false;
    ClickCell(dlg.Cell(v));
    if (dlg.SelectedView() != v) return false;
    dlg.Send(ui::WM_COMMAND, static_cast<ui::WPARAM>(id), 0);
    return true;
  };
  if (a.name == "layout") {
    const int button = number ? LayoutButtonOfDivision(v) : 0;
    if (button == 0 || !dlg.Panel()) return false;
    Click(dlg.Panel()->Button(button));
    return dlg.Division() == v;
  }
  if (a.name == "full") {
    if (dlg.Panel()) Click(dlg.Panel()->Button(1050));
    return dlg.IsFullScreen();
  }
  if (a.name == "normal") {
    dlg.Send(ui::WM_COMMAND, kCmdNormalScreen, 0);
    return !dlg.IsFullScreen();
  }
  if (a.name == "select") {
    if (!number || !IsVisibleView(v)) return false;
    ClickCell(dlg.Cell(v));
    return dlg.SelectedView() == v;
  }
  if (a.name == "rec") return command(kCmdStartRecording);
  if (a.name == "stoprec") return command(kCmdStopRecording);
  if (a.name == "quick") return command(kCmdQuickTake);
  if (a.name == "close") return command(kCmdClose);
  if (a.name == "cancel") {
    CLiveViewCell* cell = number ? dlg.Cell(v) : nullptr;
    if (cell == nullptr || !IsVisibleView(v)) return false;
    for (ui::Window* child : cell->findChildren<ui::Window*>(Qt::FindDirectChildrenOnly))
      if (child->id() == kOverlayFirst + v) {
        child->Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, 0);
        return true;
      }
    return false;
  }
  if (a.name == "drop") {
    int slot = -1, ch = -1, view = -1;
    const auto c1 = a.value.find(':'), c2 = a.value.rfind(':');
    if (c1 == std::string::npos || c1 == c2 || !ToInt(a.value.substr(0, c1), slot) ||
        !ToInt(a.value.substr(c1 + 1, c2 - c1 - 1), ch) || !ToInt(a.value.substr(c2 + 1), view))
      return false;
    return dlg.DropChannel(slot, ch - 1, view);
  }
  if (a.name == "folder") return dlg.ChangeSaveFolder(a.value);
  if (a.name == "totree") {  // view V dragged off the wall onto the device tree
    CLiveViewCell* cell = number && IsVisibleView(v) ? dlg.Cell(v) : nullptr;
    ui::Window* viewer = cell ? cell->ViewerWindow() : nullptr;
    if (viewer == nullptr || !viewer->isVisible() || dlg.Tree() == nullptr) return false;
    const ui::LPARAM at = ui::PointToLParam(viewer->width() / 2, viewer->height() / 2);
    viewer->Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
    viewer->Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, ui::PointToLParam(viewer->width() / 2 + 8, viewer->height() / 2));
    if (!ui::IsDragging()) return false;
    const ui::Rect tree = dlg.Tree()->ScreenRect();
    return ui::DragDropAt({tree.left + tree.Width() / 2, tree.top + tree.Height() / 2}) != ui::DROPEFFECT_NONE;
  }
  if (a.name == "cells") {  // the cell lines now (a test's look between actions)
    if (report_) report_->Cells(dlg);
    return true;
  }
  if (a.name == "timesync" || a.name == "output" || a.name == "talk" || a.name == "talkch" || a.name == "talkback" ||
      a.name == "serial")
    return PerformDeviceLink(dlg, a);
  if (a.name == "suspend") {
    dlg.Send(ui::WM_POWERBROADCAST, ui::PBT_APMQUERYSUSPEND, 0);
    return true;
  }
  return PerformCommandAction(dlg, a, report_);
}

}  // namespace mgr
