// The dialog pages: the manager's real main window over the program folder's files (its space
// keeper, viewer controls, device links and the 5.108 handlers of its clicks), one dialog opened
// on it, the steps done as a user's input, then what the dialog and the files show.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "audio/sound_server.h"
#include "counting_host.h"
#include "dialog_page_print.h"
#include "dialog_pages.h"
#include "gallery_output.h"
#include "manager/app/live_view_cell.h"
#include "manager/app/qmx_manager_dlg.h"
#include "manager/core/cam_info.h"
#include "manager/core/language_table.h"
#include "manager/core/settings_files.h"
#include "manager/ui/change_save_folder_dlg.h"
#include "manager/ui/channel_select_dlg.h"
#include "manager/ui/counted_dialog.h"
#include "manager/ui/ctrl_messages.h"
#include "manager/ui/indicator_dlg.h"
#include "manager/ui/main_window_parts.h"
#include "manager/ui/notice_dlg.h"
#include "manager/ui/talk_channel_dlg.h"
#include "media/stock_filters.h"
#include "ui/messaging.h"
#include "ui/window_hooks.h"

namespace gallery {
namespace {

constexpr const char* kPages[] = {"addserver", "modifyserver", "settings",      "savefolder",
                                  "password",  "campanel",     "channelselect", "indicator",
                                  "notice",    "ptzpad",       "talkchannel",   "pleasewait"};

using Clock = std::chrono::steady_clock;

// The cameras of --device: slot, slot + 1, ... each showing its first channel on view 0, 1, ...
void PlaceDevice(const DialogOptions& o, mgr::ManagerSettings& s) {
  if (o.deviceHost.empty()) return;
  for (int v = 0; v < o.views && o.slot + v < mgr::kMaxCameras && v < 16; ++v) {
    auto cam = std::make_unique<mgr::CCamInfo>();
    cam->SetAddress(o.deviceHost.c_str());
    cam->SetAlias(("cam " + std::to_string(v + 1)).c_str());
    cam->SetPort(o.devicePort);
    cam->SetChannel(1);
    cam->SetID("root");
    cam->SetPassword("wasp");
    cam->m_internalCodec = 1;
    if (o.modelNumber >= 0) cam->m_modelNumber = o.modelNumber;
    cam->m_viewIndex[0] = v;
    cam->m_displayFlag[0] = 1;
    s.cameras[static_cast<std::size_t>(o.slot + v)] = std::move(cam);
    if (o.slot + v > s.lastCamera) s.lastCamera = o.slot + v;
  }
}

// What the page's window shows; the modal dialogs are found when they run.
struct Page {
  const DialogOptions& o;
  mgr::CQMXManagerDlg& main;
  CountingHost host;
  ui::Window* shown = nullptr;  // the dialog or window the steps act on
  int result = 0;
  bool ended = false;
  Clock::time_point opened;
};

// What the dialog shows: its controls, then the page's rows or cells.
std::vector<std::string> Snapshot(const Page& p, ui::Window* dialog) {
  std::vector<std::string> lines = ControlLines(dialog);
  for (std::string& l : PageStateLines(p.o.page, dialog)) lines.push_back(std::move(l));
  return lines;
}

// Steps, then what the dialog shows; a dialog that a step ended (OK) is printed as it was
// before that step.
void Work(Page& p, ui::Window* dialog) {
  p.shown = dialog;
  QPointer<QWidget> alive(dialog);
  std::vector<std::string> last;
  for (const DialogAction& a : p.o.steps) {
    if (alive && !dialog->IsDestroyed() && dialog->isVisible()) last = Snapshot(p, dialog);
    ApplyDialogAction(a, alive && !dialog->IsDestroyed() ? dialog : nullptr);
    QApplication::processEvents();
  }
  if (alive && !dialog->IsDestroyed() && dialog->isVisible()) {
    last = Snapshot(p, dialog);
    if (!p.o.screenshot.empty()) SaveScreenshot(dialog, p.o.screenshot);
  }
  for (const std::string& l : last) PrintLine(l);
}

ui::Dialog* ActiveDialog() {
  if (QWidget* w = QApplication::activeModalWidget()) return dynamic_cast<ui::Dialog*>(w);
  return nullptr;
}

// Runs a modal dialog: the steps once it is up, then Cancel (or its own end) if still open.
int RunModal(Page& p, const std::function<int()>& run) {
  QTimer::singleShot(0, [&p] {
    ui::Dialog* d = ActiveDialog();
    if (!d) return;
    Work(p, d);
    if (p.o.page == "pleasewait") return;  // it ends by itself (closed or timed out)
    if (ActiveDialog() == d) {
      PrintLine("result=open");
      d->EndDialog(ui::IDCANCEL);
    }
  });
  return run();
}

// A window that stays (panel, pop-ups, notice): steps on it, then its state.
int RunModeless(Page& p, ui::Window* w) {
  if (!w) return -1;
  QApplication::processEvents();
  Work(p, w);
  return 0;
}

void SelectView(mgr::CQMXManagerDlg& main, int view) {
  mgr::CLiveViewCell* cell = main.Cell(view);
  if (!cell) return;
  ui::Window* viewer = cell->ViewerWindow();
  QWidget* target = viewer && viewer->isVisible() ? static_cast<QWidget*>(viewer) : cell;
  QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
  QApplication::processEvents();
}

// Waits (events running) up to ms for the views to preview, so camera commands reach the device.
void WaitForViews(mgr::CQMXManagerDlg& main, int views, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    int live = 0;
    for (int v = 0; v < views; ++v)
      if (mgr::CLiveViewCell* c = main.Cell(v); c && (c->State() == 1 || c->State() == 3) && c->GetFrameWidth() > 0)
        ++live;
    if (live >= views) {
      QTest::qWait(300);  // the sessions past their login: settings go to the device, not the next login
      return;
    }
    QTest::qWait(20);
  }
}

int Open(Page& p) {
  mgr::PartsFactory& parts = mgr::Parts();
  const std::string& page = p.o.page;
  if (page == "addserver" || page == "modifyserver") {
    int filled = -1;
    return RunModal(p, [&] {
      const int r = parts.RunAddServer(&p.main, p.host, page == "addserver", p.o.slot, &filled);
      if (r == ui::IDOK && !p.host.SaveSettings()) PrintLine("error=save");  // as the main window's caller does
      return r;
    });
  }
  if (page == "settings") return RunModal(p, [&] { return parts.RunSystemSettings(&p.main, p.host); });
  if (page == "savefolder")
    return RunModal(p, [&] {
      mgr::CChangeSaveFolderDlg d(&p.main, p.host);
      return d.DoModal();
    });
  if (page == "password") return RunModal(p, [&] { return parts.RunPassword(&p.main, p.main.Secure().IsAdmin); });
  if (page == "ptzpad") return RunModal(p, [&] { return parts.RunPtzPad(&p.main, false); });
  if (page == "talkchannel") {
    const mgr::ManagerSettings& s = p.main.Settings();
    mgr::TalkChannelSetup setup;
    setup.single = s.node.sendAudioType == 1;
    for (int v = 0; v < 16; ++v) setup.talk[static_cast<std::size_t>(v)] = (s.node.multiSendAudioMask >> v) & 1;
    setup.division = p.main.Division();
    return RunModal(p, [&] { return parts.RunTalkChannel(&p.main, setup); });
  }
  if (page == "pleasewait") return RunModal(p, [&] { return p.main.RunPleaseWait(); });
  if (page == "campanel") return RunModeless(p, p.main.Panel() ? p.main.Panel()->Window() : nullptr);
  if (page == "channelselect") {
    ui::Window* popup = p.main.ChannelPopup(0);
    if (auto* select = dynamic_cast<mgr::CChannelSelectDlg*>(popup)) select->Place(true);
    return RunModeless(p, popup);
  }
  if (page == "indicator") {
    p.main.ShowIndicator(0);
    return RunModeless(p, p.main.Indicator(0));
  }
  if (page == "notice") {
    p.main.ShowDiskFullNotice(mgr::GetLangText(538, "Disk Storage is full"));
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = dynamic_cast<mgr::CNoticeDlg*>(top); w && !w->IsDestroyed()) return RunModeless(p, w);
    for (QWidget* child : p.main.findChildren<QWidget*>())
      if (auto* w = dynamic_cast<mgr::CNoticeDlg*>(child); w && !w->IsDestroyed()) return RunModeless(p, w);
    return -1;
  }
  return -1;
}

}  // namespace

bool IsDialogPage(const std::string& page) {
  for (const char* n : kPages)
    if (page == n) return true;
  return false;
}

int RunDialogPage(const DialogOptions& o) {
  if (!o.folder.empty()) setenv("ZPT_PROGRAM_DIR", o.folder.c_str(), 1);
  const std::string folder = o.folder.empty() ? "." : o.folder;
  media::registerStockFilters();
  mgr::InitLanguageTable(folder);
  auto settings = std::make_unique<mgr::ManagerSettings>();
  mgr::LoadSettings(folder, o.instance, *settings);
  if (o.division > 0) settings->node.divideNum = o.division;
  if (o.page == "channelselect") settings->ini.enableAudioConsole = 1;
  if (o.page == "indicator") settings->ini.dSound = 1;
  PlaceDevice(o, *settings);

  mgr::ManagerRun run;
  run.folder = folder;
  run.instance = o.instance;
  run.audioDevices = o.noAudioDevice ? 0 : audio::mixerDeviceCount();
  int status = 0;
  {
    mgr::CQMXManagerDlg main(run, std::move(settings));
    if (!main.ViewersReady()) {
      PrintLine("error=viewers");
      mgr::FreeLanguageTable();
      return 3;
    }
    ui::SetMainWindow(&main);
    // As the program's start does: the password store reads its file from the program folder.
    if (main.Secure().InitQlvSecure) {
      std::string copy = folder;
      main.Secure().InitQlvSecure(copy.c_str());
    }
    const ui::HookId hook = ui::HookWindow(
        main.hwnd(), [](ui::HWND, ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp, const ui::NextHandler& next) {
          if (msg >= mgr::WM_CTRL_CLICKED && msg <= mgr::WM_CTRL_HOVER && msg != mgr::WM_CTRL_HOVER)
            PrintMainMessage(msg, wp, lp);
          return next(msg, wp, lp);
        });
    Page p{o, main, CountingHost(main), nullptr, 0, false, {}};
    QTimer::singleShot(0, [&] {
      if (!o.deviceHost.empty()) WaitForViews(main, o.views, 5000);
      if (!o.deviceHost.empty() || o.page == "campanel") {
        SelectView(main, 0);
        PrintLine("selected view=" + std::to_string(main.FocusedView()));
      }
      p.opened = Clock::now();
      const int r = Open(p);
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - p.opened).count();
      if (r < 0) {
        PrintLine("error=not-opened");
        status = 3;
      } else {
        PrintLine("result=" + std::to_string(r) + " open_dialogs=" + std::to_string(mgr::GetOpenDialogCount()));
        PrintLine("elapsed_ms=" + std::to_string(ms));
      }
      PrintViews(main, o.views);
      PrintFilesAnew(folder, o.instance, main, p.host.KeeperStarts());
      (void)ui::PostMessage(main.hwnd(), ui::WM_CLOSE, 0, 0);  // the page ends with its window either way
    });
    main.DoModal();
    (void)ui::UnhookWindow(main.hwnd(), hook);  // a window that is gone took its hook with it
    ui::SetMainWindow(nullptr);
  }
  mgr::FreeLanguageTable();
  return status;
}

}  // namespace gallery
