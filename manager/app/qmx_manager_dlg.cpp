// The main window's construction, its dialog initialisation and the routing of its messages.
#include "qmx_manager_dlg.h"
#include "manager/ui/ctrl_messages.h"

#include <cstdio>
#include <optional>

#include "about_dlg.h"
#include "device_tree_ctrl.h"
#include "main_commands.h"
#include "manager/core/cam_info.h"
#include "manager/core/language_table.h"
#include "manager/core/screen_layout.h"
#include "manager_report.h"
#include "ui/close_signals.h"
#include "ui/cursors.h"
#include "ui/display_notify.h"
#include "ui/drive_notify.h"
#include "ui/messaging.h"
#include "ui/monitors.h"
#include "ui/suspend_notice.h"
#include "ui/text_controls.h"
#include "win/drive_map.h"

namespace mgr {

namespace {
constexpr std::uint32_t kTimerClock = 0, kTimerGauges = 1, kTimerRoll = 3, kTimerSchedule = 4, kTimerOutputs = 6;
}

ui::DialogTemplate CQMXManagerDlg::Template(const ManagerSettings& s) {
  ui::DialogTemplate t{"QMX Manager 4.1", s.ini.skinWidth, s.ini.skinHeight, {}};
  t.controls = {
      {1027, ui::ControlKind::Static, ui::Rect::FromXYWH(805, 85, 190, 15), "", ui::SS_CENTER},
      {1057, ui::ControlKind::Static, ui::Rect::FromXYWH(955, 694, 27, 20), "0%"},
  };
  return t;
}

CQMXManagerDlg::CQMXManagerDlg(ManagerRun run, std::unique_ptr<ManagerSettings> settings)
    : ui::Dialog(Template(*settings)),
      run_(std::move(run)),
      settings_(std::move(settings)),
      book_(settings_->reservations, settings_->reservationPath()),
      control_(*this, options_, &cells_, &book_),
      events_(*this, control_, options_, eventSettings_, cells_),
      keeper_(run_.folder, run_.instance) {
  const ManagerIni& ini = settings_->ini;
  const NodePublic& node = settings_->node;
  options_.saveFolder = ini.saveFolder;
  options_.driveName = node.driveName;
  options_.timeSync = ini.enableTimeSync != 0;
  options_.muted = node.mute != 0;
  options_.sendAudioType = node.sendAudioType;
  options_.audioPresent = run_.audioDevices > 0;
  options_.quickTakeSeconds = ini.quickTakeSeconds;
  options_.rollIndex = node.timerInterval;
  options_.recordMode = ini.recordMode;
  eventSettings_.dSound = ini.dSound;
  eventSettings_.mSound = ini.mSound;
  eventSettings_.warnings = ini.warnings;
  cells_.screenMap = node.screenArray;
  division_ = IsDivision(node.divideNum) ? node.divideNum : 2;
  if (division_ > 1) lastMultiDivision_ = division_;
  keeper_.onChange = [this](const char* what, int pid, long ms) {
    std::string args;
    for (const std::string& a : keeper_.args()) args += (args.empty() ? "" : ",") + a;
    Trace(-1, "keeper",
          std::string("what=") + what + " pid=" + std::to_string(pid) + " ms=" + std::to_string(ms) +
              (args.empty() ? "" : " args=" + args));
  };
  keeper_.CreateEvents();
  StartSpaceMgr();
  deviceTree_ = new CDeviceTreeCtrl(
      *this, 1026, [this](ui::Point p) { return DropOnTree(ScreenToClient(tree_->ClientToScreen(p))); });
  tree_ = deviceTree_;
  tree_->MoveWindow(806, 111, 188, 428);
  CreateParts();
  CreateCells();
  CreateCellPopups();
  RegisterOwnHandlers();
  RegisterDialogHandlers();
  commandsPart_ = std::make_unique<CMainCommands>(*this);
  links_ = std::make_unique<CDeviceLinks>(*this);
}

void CQMXManagerDlg::CreateParts() {
  PartsFactory& parts = Parts();
  struct Skin {
    int id;
    int x, y, w, h;
    const char* text;
  };
  static constexpr Skin kButtons[] = {
      {1028, 941, 18, 18, 18, "?"},    {1037, 959, 18, 18, 18, "_"},       {1038, 977, 18, 18, 18, "X"},
      {1029, 805, 539, 63, 28, "Add"}, {1039, 868, 539, 63, 28, "Delete"}, {1040, 932, 539, 63, 28, "Modify"},
      {1047, 830, 651, 36, 23, "REC"}, {1073, 882, 651, 36, 23, "Snap"},   {1030, 934, 651, 36, 23, "View"},
  };
  for (const Skin& b : kButtons) {
    ui::Window* w = parts.MakeButton(this, b.id, b.text, ButtonKind::Click);
    w->MoveWindow(b.x, b.y, b.w, b.h);
    skin_[b.id] = w;
  }
  ui::Window* bar = parts.MakeGauge(this, 1056);
  bar->MoveWindow(899, 695, 53, 23);
  skin_[1056] = bar;
  ui::Window* disk = parts.MakeGauge(this, 1053);
  disk->MoveWindow(820, 693, 80, 33);
  skin_[1053] = disk;
  skin_[1026] = tree_;
  skin_[1027] = Item(1027);
  skin_[1057] = Item(1057);
  for (int i = 0; i < 4; ++i) {
    frame_[i] = new CColorFrameStatic(this, 1031 + i);
    frame_[i]->ShowWindow(false);
  }
  panel_ = parts.MakeCameraPanel(this);
}

void CQMXManagerDlg::CreateCells() {
  viewersReady_ = true;
  for (int view = 0; view < 32; ++view) {
    auto cell = std::make_unique<CLiveViewCell>(this, view, *this);
    cell->MoveWindow(-10000, -10000, 179, 119);
    if (!cell->CreateViewer()) viewersReady_ = false;
    if (view < 16) {
      cells_.visible[view] = cell.get();
      ui::Window* overlay = Parts().MakeButton(cell.get(), kOverlayFirst + view, "", ButtonKind::NotifyDown);
      overlay->ShowWindow(false);
      overlays_[view] = overlay;
      cell->SetViewNum(static_cast<std::int16_t>(view + 1));
      cell->LoadIdlePictures(run_.folder);
    } else {
      cells_.hidden[view - 16] = cell.get();
      cell->ShowWindow(false);
    }
    cell->SetEnableAudio(false);
    cellObjects_[view] = std::move(cell);
  }
}

bool CQMXManagerDlg::OnInitDialog() {
  ui::SetMainWindow(this);
  SetMainWindowState(this);
  // Steps 4 to 6: the clock, the gauges.
  (void)SetTimer(kTimerClock, 1000);  // on our own live window: it cannot fail
  Timer0();
  (void)SetTimer(kTimerGauges, 5500);         // on our own live window: it cannot fail
  (void)Post(ui::WM_TIMER, kTimerGauges, 0);  // on our own live window: it cannot fail
  BuildDeviceTree();
  // Captions: the four switches give the flag byte; shown unless saved hidden.
  static constexpr int kBits[4] = {1, 8, 32, 16};
  captionFlags_ = 64;
  for (int i = 0; i < 4; ++i)
    if (settings_->node.captionInfo[i]) captionFlags_ |= kBits[i];
  captionsShown_ = false;
  if (settings_->node.captionDisplay == 0) CaptionButton();
  panel_->MarkLayoutButton(LayoutButtonOfDivision(division_));
  if (settings_->cameraCount() > 0) {
    std::vector<CCamInfo*> cams;
    for (auto& c : settings_->cameras)
      if (c) cams.push_back(c.get());
    control_.RestoreViews(cams);
  }
  links_->OpenRemoteSerialPort();
  ClearSelection();
  (void)SetTimer(kTimerRoll, 40000);  // on our own live window: it cannot fail
  OnTimer(kTimerRoll);
  (void)SetTimer(kTimerSchedule, 21000);        // on our own live window: it cannot fail
  (void)Post(ui::WM_TIMER, kTimerSchedule, 0);  // on our own live window: it cannot fail
  deviceTree_->StartSchedule();                 // the hidden recorders' reservations, on the tree's own timer
  CentreOnMonitor();
  SetLayout(division_, 0);
  if (settings_->node.lockFullScreen) NotifyMainWindow(WM_CTRL_CLICKED, 1050, 0);
  (void)SetTimer(kTimerOutputs, 5000);  // on our own live window: it cannot fail
  // The program-level notices of the platform.
  if (!ui::PostCloseOnSignals(hwnd()))
    std::fprintf(stderr, "QMXManager4: SIGTERM and SIGINT will not close the window\n");
  ui::PostDisplayChanges(hwnd());
  driveNotifier_ = std::make_unique<ui::DriveChangeNotifier>(hwnd(), win::drives());
  suspendNotice_ = std::make_unique<ui::SuspendNotice>(hwnd());
  if (run_.report) {
    char line[160];
    std::snprintf(line, sizeof line, "start instance=%d monitor=%u monitor2=%d cameras=%d division=%d", run_.instance,
                  run_.monitor, settings_->ini.monitor2, settings_->cameraCount(), division_);
    run_.report->Line(line);
  }
  return true;
}

void CQMXManagerDlg::BuildDeviceTree() {
  tree_->DeleteAllItems();
  for (int slot = 0; slot < kMaxCameras; ++slot) {
    CCamInfo* cam = settings_->cameras[slot].get();
    if (cam == nullptr) continue;
    if (cam->GetAlias()[0] == '\0' || std::string(cam->GetAlias()) == "default") cam->SetAlias(cam->GetAddress());
    const ui::TreeItem root = tree_->InsertItem(cam->GetAlias(), 0, 0);
    tree_->SetItemData(root, static_cast<std::uintptr_t>(slot) << 3);
    cam->m_treeItem = reinterpret_cast<void*>(root);
    for (int c = 0; c < cam->GetChannel() && c < kCamChannels; ++c) {
      const ui::TreeItem item = tree_->InsertItem("CH #" + std::to_string(c + 1), 1, 1, root);
      tree_->SetItemData(item, (static_cast<std::uintptr_t>(slot) << 3) | static_cast<std::uintptr_t>(c + 1));
    }
    if (cam->m_nodeExpand) tree_->Expand(root, true);
  }
}

void CQMXManagerDlg::RegisterOwnHandlers() {
  for (int d = kMinDivision; d <= kMaxDivision; ++d) {
    OnClickId(LayoutButtonOfDivision(d), [this, d](ui::WPARAM id, ui::LPARAM) {
      backgroundPainting_ = false;
      SetLayout(d, 0);
      panel_->MarkLayoutButton(static_cast<int>(id));
      RefreshReconnectButtons();
      backgroundPainting_ = true;
      Invalidate();
    });
  }
  OnClickId(1050, [this](ui::WPARAM, ui::LPARAM) { EnterFullScreen(); });
  OnClickId(1036, [this](ui::WPARAM, ui::LPARAM) { CaptionButton(); });
  OnClickId(1037, [this](ui::WPARAM, ui::LPARAM) { showMinimized(); });
  OnClickId(1038, [this](ui::WPARAM, ui::LPARAM) {
    ShowWindow(false);
    Close();
  });
  OnClickId(1073, [this](ui::WPARAM, ui::LPARAM) { TakeSnapshot(); });
  OnClickId(1028, [this](ui::WPARAM, ui::LPARAM) {
    const auto m = ui::MonitorById(run_.monitor);
    CAboutDlg about(this, run_.folder, m ? m->bounds : ui::MonitorOfWindow(this).bounds);
    about.DoModal();
  });
  OnClickId(1047, [this](ui::WPARAM, ui::LPARAM) {
    CLiveViewCell* cell = Cell(selectedView_);
    if (cell == nullptr) return;
    CCamInfo* cam = cell->Camera();
    const int c = ChannelOfCell(*cell);
    const int state = cell->State();
    if (state == kCellPreview)
      RecordingCommand(cam && c >= 0 && cam->m_reserved[c] ? kCmdRecordingOptions : kCmdStartRecording);
    else if (state == kCellPreviewCapture) RecordingCommand(kCmdRecordingOptions);
  });
  for (int cmd :
       {kCmdStartRecording, kCmdClose, kCmdStopRecording, kCmdReserveRecording, kCmdQuickTake, kCmdRecordingOptions})
    OnCommandId(cmd, [this](ui::WPARAM id, ui::LPARAM) { RecordingCommand(static_cast<int>(id)); });
  OnCommandId(kCmdNormalScreen, [this](ui::WPARAM, ui::LPARAM) { LeaveFullScreen(); });
  OnCommandId(kCmdLockToggle, [this](ui::WPARAM, ui::LPARAM) {
    settings_->node.lockFullScreen = settings_->node.lockFullScreen ? 0 : 1;
  });
  for (int cmd = kCmdCaptionFirst; cmd <= kCmdCaptionLast; ++cmd)
    OnCommandId(cmd, [this](ui::WPARAM id, ui::LPARAM) { CaptionCommand(static_cast<int>(id)); });
}

ui::LRESULT CQMXManagerDlg::WindowProc(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  switch (msg) {
    case WM_CTRL_CLICKED:
      if (auto it = clicks_.find(static_cast<int>(wp)); it != clicks_.end()) it->second(wp, lp);
      return 0;
    case WM_CTRL_HOLD:
      if (auto it = holds_.find(static_cast<int>(wp)); it != holds_.end()) it->second(wp, lp);
      return 0;
    case WM_CTRL_LBUTTONDOWN:
      if (wp >= kOverlayFirst && wp < kOverlayFirst + 16)
        control_.CancelReconnect(static_cast<int>(wp) - kOverlayFirst);
      return 0;
    case WM_SLIDER_POS:
    case WM_CTRL_RCLICKED:
    case WM_CTRL_HOVER:
      if (auto it = notices_.find({msg, static_cast<int>(wp)}); it != notices_.end()) it->second(wp, lp);
      return 0;
    case WM_CTRL_SPARE: return 0;
    case ui::WM_DEVICECHANGE: OnDeviceChange(wp); return 1;
    case ui::WM_DISPLAYCHANGE:
      displayChangePending_ = true;
      Invalidate();
      return 0;
    case WM_SERIAL_DATA: return links_->OnSerialData(lp);
    case kSerialHangUp: links_->CloseSerialPort(); return 0;
    case kPostedCall: {
      std::unique_ptr<std::function<void()>> fn(reinterpret_cast<std::function<void()>*>(lp));
      if (*fn) (*fn)();
      return 0;
    }
    case ui::WM_POWERBROADCAST:
      if (wp == ui::PBT_APMQUERYSUSPEND) StopAllForSuspend();
      return 1;
    default: break;
  }
  return ui::Dialog::WindowProc(msg, wp, lp);
}

void CQMXManagerDlg::OnCommand(int id, int code, ui::HWND from) {
  if (auto it = commands_.find(id); it != commands_.end()) {
    std::optional<ui::WaitCursor> busy;  // the screen menu's commands show that they run
    if (id >= 32773 && id <= 32799) busy.emplace();
    it->second(static_cast<ui::WPARAM>(id), 0);
    return;
  }
  ui::Dialog::OnCommand(id, code, from);
}

void CQMXManagerDlg::PostToWindow(std::function<void()> fn) {
  auto* heap = new std::function<void()>(std::move(fn));
  // A window that is closing runs no more calls; the drop handler frees the call then.
  (void)ui::PostMessage(
      hwnd(), kPostedCall, 0, reinterpret_cast<ui::LPARAM>(heap),
      [](ui::UINT, ui::WPARAM, ui::LPARAM lp) { delete reinterpret_cast<std::function<void()>*>(lp); });
}

void CQMXManagerDlg::After(std::uint32_t ms, std::function<void()> fn) {
  constexpr std::uint32_t kFirstAfter = 0x10000;  // above the window's own timers
  const std::uint32_t id = kFirstAfter + (nextAfter_++ % 0x10000);
  afters_[id] = std::move(fn);
  if (!SetTimer(id, ms)) afters_.erase(id);  // a closing window runs nothing later
}

// A channel item's drag to a screen (the tree's full drag handling is its own).
ui::LRESULT CQMXManagerDlg::OnNotify(int id, const ui::NotifyInfo& info) {
  if (auto it = notices_.find({ui::WM_NOTIFY, id}); it != notices_.end()) {
    it->second(static_cast<ui::WPARAM>(id), static_cast<ui::LPARAM>(info.code));
    return 0;
  }
  if (id == 1026 && info.code == ui::TVN_BEGINDRAG && info.handle != 0 && !tree_->ItemHasChildren(info.handle)) {
    drag_.pressOnTree = true;
    drag_.pressOnView = false;
    tree_->SelectItem(info.handle);
    ui::DragData d;
    d.source = tree_;
    d.kind = kDragChannel;
    d.value = info.handle;
    // One drag at a time: the running one goes on.
    (void)ui::BeginDrag(d, ui::DROPEFFECT_COPY | ui::DROPEFFECT_MOVE | ui::DROPEFFECT_LINK);
  }
  return 0;
}

CCamInfo* CQMXManagerDlg::CameraSlot(int slot) const {
  return slot >= 0 && slot < kMaxCameras ? settings_->cameras[slot].get() : nullptr;
}

CLiveViewCell* CQMXManagerDlg::Cell(int view) const {
  return view >= 0 && view < 32 ? cellObjects_[view].get() : nullptr;
}

int CQMXManagerDlg::PositionOf(int view) const {
  if (!IsVisibleView(view)) return -1;
  for (int k = 0; k < ScreenCount(division_); ++k)
    if (cells_.screenMap[k] == view) return k;
  return -1;
}

int CQMXManagerDlg::SlotOf(const CCamInfo* cam) const {
  for (int s = 0; s < kMaxCameras; ++s)
    if (settings_->cameras[s].get() == cam) return s;
  return -1;
}

ui::TreeItem CQMXManagerDlg::ChannelItem(CCamInfo& cam, int channel) const {
  const ui::TreeItem root = reinterpret_cast<ui::TreeItem>(cam.m_treeItem);
  if (root == 0) return 0;
  ui::TreeItem item = tree_->GetChildItem(root);
  for (int i = 0; item != 0 && i < channel; ++i) item = tree_->GetNextSiblingItem(item);
  return item;
}

int CQMXManagerDlg::ChannelImage(CCamInfo& cam, int channel) const {
  const ui::TreeItem item = ChannelItem(cam, channel);
  return item ? tree_->GetItemImage(item) : 0;
}

}  // namespace mgr
