#pragma once
// CQMXManagerDlg: the manager's main window (template 102). It owns the 32 viewer cells, the
// camera list and settings, the device tree, the camera panel and the skinned parts, and runs
// everything from the user-interface thread with its timers. The decisions are the core's
// (recording control, event handling, layouts, keeper control); this class wires them to
// the windows and implements the main window the core asks of (RecordingHost).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device_links.h"
#include "live_view_cell.h"
#include "manager/core/companion_libraries.h"
#include "manager/core/dialog_host.h"
#include "manager/core/keeper_control.h"
#include "manager/core/main_window_state.h"
#include "manager/core/recording_control.h"
#include "manager/core/reservation_book.h"
#include "manager/core/screen_layout.h"
#include "manager/core/settings_files.h"
#include "manager/core/view_wall_drop.h"
#include "manager/core/viewer_event_handler.h"
#include "manager/ui/color_frame_static.h"
#include "manager/ui/main_window_parts.h"
#include "manager/ui/screen_drop_target.h"
#include "ui/dialog.h"
#include "ui/drive_notify.h"
#include "ui/suspend_notice.h"
#include "ui/tree_view.h"

namespace mgr {

class ManagerReport;

// What the application object hands its main window.
struct ManagerRun {
  std::string folder;         // program folder
  int instance = 1;           // 1 or 2
  std::uint32_t monitor = 0;  // this instance's monitor
  int audioDevices = 1;       // 0: no sound handling at all
  bool passwordEnabled = false;
  int (*isAdmin)(const char*) = nullptr;  // the password store's check
  std::time_t clockOffset = 0;            // the wall clock seam: seconds added to the system's
  ManagerReport* report = nullptr;
};

// Commands the main window carries out itself (the rest come from the commands' tables).
constexpr int kCmdNormalScreen = 32779;
constexpr int kCmdLockToggle = 32768;
constexpr int kCmdCaptionFirst = 32769, kCmdCaptionLast = 32772;
constexpr int kOverlayFirst = 1501;  // reconnect overlay of view 0 .. 15

// The window's own posted messages.
constexpr ui::UINT kPostedCall = ui::WM_APP + 0x101;    // lParam: a heap std::function<void()>
constexpr ui::UINT kSerialHangUp = ui::WM_APP + 0x102;  // the remote controller's port hung up

class DeviceTreeView;
class CDeviceTreeCtrl;
class CMainCommands;

class CQMXManagerDlg : public ui::Dialog,
                       public ViewWallHost,
                       public MainWindowState,
                       public CellOwner,
                       public DialogHost {
 public:
  CQMXManagerDlg(ManagerRun run, std::unique_ptr<ManagerSettings> settings);
  ~CQMXManagerDlg() override;

  // Handler tables: the owner notices by control id and the commands by number. The main
  // window fills its own rows; the commands' and dialogs' parts add theirs.
  using Handler = std::function<void(ui::WPARAM id, ui::LPARAM value)>;
  void OnClickId(int id, Handler h) { clicks_[id] = std::move(h); }
  void OnHoldId(int id, Handler h) { holds_[id] = std::move(h); }
  void OnCommandId(int id, Handler h) { commands_[id] = std::move(h); }
  // The other owner notices (WM_SLIDER_POS, WM_CTRL_RCLICKED, WM_CTRL_HOVER) by id, and a
  // child's WM_NOTIFY by its id (lParam: the notification code).
  void OnNoticeId(ui::UINT msg, int id, Handler h) { notices_[{msg, id}] = std::move(h); }

  // False when a viewer control could not be made (its class is not registered): the
  // application then says so (text 124) and ends.
  bool ViewersReady() const { return viewersReady_; }

  // What the driver and the report read.
  CLiveViewCell* Cell(int view) const;
  CLiveViewCell* Visible(int view) const { return cellObjects_[view].get(); }
  std::array<CLiveViewCell*, 16> VisibleCells() const {
    std::array<CLiveViewCell*, 16> out{};
    for (int v = 0; v < 16; ++v) out[v] = cellObjects_[v].get();
    return out;
  }
  const CellTable& Cells() const { return cells_; }
  PanelParts* Panel() const { return panel_; }
  ui::TreeView* Tree() const { return tree_; }
  ManagerSettings& Settings() override { return *settings_; }
  RecordingControl& Recording() { return control_; }
  KeeperControl& Keeper() { return keeper_; }
  int Division() const { return division_; }
  bool IsFullScreen() const { return fullScreen_; }
  int SelectedView() const { return selectedView_; }
  int PositionOf(int view) const;
  int SlotOf(const CCamInfo* cam) const;
  int ChannelImage(CCamInfo& cam, int channel) const;
  ui::TreeItem ChannelItem(CCamInfo& cam, int channel) const;
  const ManagerRun& Run() const { return run_; }
  CDeviceTreeCtrl* DeviceTree() const { return deviceTree_; }
  CMainCommands* Commands() const { return commandsPart_.get(); }

  // The switches and settings the commands' part and the device tree change.
  RecordingOptions& Options() { return options_; }
  ReservationBook& Book() { return book_; }
  void SetMicrophoneOn(bool on) { microphoneOn_ = on, options_.talkBackOn = on; }
  void SetMuted(bool on) { options_.muted = on, settings_->node.mute = on ? 1 : 0; }
  void SetSendAudioType(int type) { options_.sendAudioType = type, settings_->node.sendAudioType = type; }
  // The caption switch of a caption command (32769 server .. 32772 event).
  bool CaptionSwitchOn(int command) const;
  // The caption flags a newly shown view gets (0 while captions are hidden).
  int CaptionData() const { return captionsShown_ ? captionFlags_ : 0; }
  // The camera slot of the device tree's selected server (or of a selected channel's server).
  int SelectedServerSlot() const;
  // A part of the skin by id (buttons, clock, gauges), or null.
  ui::Window* SkinPart(int id) const {
    auto it = skin_.find(id);
    return it == skin_.end() ? nullptr : it->second;
  }
  // "Drive Name": the recording drive of new takes and of the gauges.
  void SetRecordingDrive(const std::string& drive) { options_.driveName = drive, settings_->node.driveName = drive; }
  // The wall clock from now on (the scripted driver's clock=).
  void SetClock(std::time_t wall) { run_.clockOffset = wall - std::time(nullptr); }
  // The dialogs the commands open: the PTZ pad, the server dialog (add or modify a slot) and
  // the system settings; IDOK or another end.
  int RunPtzPad();
  int RunServerDialog(bool add, int slot);
  int RunSystemSettings();
  // The talk channel dialog: the mode and the views talked to when it opens; while it runs,
  // SetTalkChannelInfo fills its information text.
  struct TalkChannelChoice {
    bool single = true;           // "SEND_AUDIO_TYPE" 1
    std::array<bool, 16> talk{};  // per view, from the multi-target mask
    int division = 2;
  };
  int RunTalkChannel(const TalkChannelChoice& setup);
  void SetTalkChannelInfo(const std::string& text);
  // Time sync, outputs, the serial bridge and talk-back.
  CDeviceLinks& Links() { return *links_; }

  // Runs fn on the window's thread later, from any thread (dropped when the window is gone).
  void PostToWindow(std::function<void()> fn);
  // Runs fn once after ms on a window timer: a pause that never blocks the window.
  void After(std::uint32_t ms, std::function<void()> fn);

  // Operations the parts and the dialogs call.
  bool SetLayout(int division, int pictureWidthHint);
  void EnterFullScreen();
  void LeaveFullScreen();
  void SelectViewByIndex(int view, int mode);
  void SelectViewByIndexNoPanel(int view);
  // The panel's bit-rate and resolution texts, for the selected view only.
  void ShowBitrate(int view, int value) override;
  void ShowResolution(int view, int width, int height) override;
  // The recording commands on the selected view.
  void RecordingCommand(int command);
  // The save folder renamed on every drive; false with the reason in *why.
  bool ChangeSaveFolder(const std::string& name, std::string* why = nullptr) override;
  void StartSpaceMgr() override;
  int StopSpaceMgr(bool terminate) override;
  // Drops a device-tree channel (camera slot, channel 0..3) on a cell as a drag would.
  bool DropChannel(int slot, int channel, int view);
  void TakeSnapshot();

  // RecordingHost.
  void SetTreeImage(CCamInfo& cam, int channel, int image) override;
  void SendTime(RecordingCell& cell) override;
  void StartTalkBack(CCamInfo* cam) override;
  bool PumpMessages() override;
  void ShowMessage(const char* text) override;
  void SetFocusView(int view) override;
  std::time_t Now() override;
  void Notice(const std::string& text) override;
  void ShowReconnectButton(int view, const std::string& text) override;
  void HideReconnectButton(int view) override;
  void StopListenAudio() override;
  void StopTalkBack() override;
  void ClearSelection() override;
  void SelectViewNoPanel(int view) override;
  void Relayout() override;
  bool SaveSettings() override;
  void PlayAlert(const char* file) override;
  void ShowDiskFullNotice(const std::string& text) override;
  std::string ChannelText(CCamInfo& cam, int channel) override;
  void SetChannelText(CCamInfo& cam, int channel, const std::string& text) override;
  void Trace(int view, const char* event, const std::string& detail) override;
  void DropReservation(int view) override;

  // DialogHost (the dialogs' view of the main window, dlg_dialog_host.cpp).
  std::string ProgramFolder() const override { return run_.folder; }
  bool AudioPresent() const override { return options_.audioPresent; }
  LiveCell* ViewCell(int view) override { return Cell(view); }
  int FocusedView() const override { return selectedView_; }
  bool PutCamCtlEx(int view, int channel, int control, int value, int size) override;
  bool PutFrameResolution(int view, int height, int width) override;
  SerialBridge& SerialPort() override;
  SerialChoice& SerialOptions() override { return serialChoice_; }
  void ToggleTalkChannel(int view) override;
  int RunPleaseWait() override;
  void After(int ms, std::function<void()> fn) override;
  int ShowBox(const std::string& text, const std::string& caption, unsigned flags) override;
  const SecureFunctions& Secure() const override { return libraries_.Secure(); }
  const DiscoveryFunctions& Discovery() const override { return libraries_.Discovery(); }
  // The serial port of the remote controller (the bridge's; replaces the one there was).
  void SetSerialPort(std::unique_ptr<SerialBridge> port);
  // A visible cell's pop-ups (null when their setting is off).
  ui::Window* ChannelPopup(int view) const { return IsVisibleView(view) ? channelPopups_[view] : nullptr; }
  ui::Window* Indicator(int view) const { return IsVisibleView(view) ? indicators_[view] : nullptr; }
  void ShowIndicator(int view) override;
  void HideIndicatorLater(int view) override;

  // ViewWallHost (a view dragged onto the device tree).
  std::string SaveFolder() const override { return options_.saveFolder; }
  void SetViewAudio(int view, bool on) override;
  void DetachCamera(RecordingCell& view) override;

  // MainWindowState (what the controls read).
  bool CaptionDisplay() const override { return captionsShown_; }
  bool MicrophoneOn() const override { return microphoneOn_; }
  bool Mute() const override { return options_.muted; }
  bool AudioOutputPresent() const override { return options_.audioPresent; }
  int RecordMode() const override { return options_.recordMode; }
  CCamInfo* CameraSlot(int slot) const override;
  int CurrentWeekdayBit() const override { return weekdayBit_; }
  DragState& Drag() override { return drag_; }
  // The drop of a view on the device tree (CScreenDropTarget); point in client coordinates.
  int DropOnTree(ui::Point client) { return screenDrop_.OnDrop(this, client); }

  // Seams the commands' part fills: time sync, talk-back, the digital outputs' refresh,
  // the device tree's schedule, the screen menu.
  std::function<void(CLiveViewCell&)> sendTimeHook;
  std::function<void(CCamInfo*)> talkBackHook;
  std::function<void()> outputRefreshHook;
  std::function<void()> clockTickHook;  // timer 0, after the clock
  std::function<void()> treeScheduleHook;
  std::function<void(CLiveViewCell&, int x, int y)> screenMenuHook;

  // Shutdown figures for the report.
  struct ShutdownFigures {
    int finalised = 0;
    bool saved = false;
    long keeperMs = 0;
  };
  const ShutdownFigures& Shutdown() const { return shutdown_; }

 protected:
  ui::LRESULT WindowProc(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;
  bool OnInitDialog() override;
  void OnTimer(std::uint32_t id) override;
  void OnDestroy() override;
  void OnEraseBackground(ui::Painter& p) override;
  void OnPaint(ui::Painter& p) override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnClose() override;
  ui::LRESULT OnNotify(int id, const ui::NotifyInfo& info) override;
  void OnCancel() override {}  // Escape never closes the main window
  void OnOK() override {}

  // CellOwner.
  void OnCellEvent(CLiveViewCell& cell, com::DISPID id, const std::vector<com::Variant>& args) override;
  void OnCellReconnect(int view) override;
  void OnCellDoubleClick(CLiveViewCell& cell) override;
  void OnCellDragStart(CLiveViewCell& cell) override;
  bool OnCellDrop(CLiveViewCell& cell, const ui::DragData& data) override;

 private:
  static ui::DialogTemplate Template(const ManagerSettings& s);
  void RegisterOwnHandlers();
  void RegisterDialogHandlers();
  void CreateCellPopups();
  void CreateParts();
  void CreateCells();
  void BuildDeviceTree();
  void PlaceCells(const std::vector<Box>& boxes, int count);
  void ShowFrame(CLiveViewCell* cell);
  void FocusCell(CLiveViewCell* cell);
  void EnablePanelForView(bool on);
  void RefreshReconnectButtons();
  void CentreOnMonitor();
  void ShowSkinParts(bool show);
  void Timer0();
  void Timer1();
  void CaptionCommand(int command);
  void CaptionButton();
  void ApplyCaptions();
  void OnMouseDownEvent(CLiveViewCell& cell, int button);
  void OnMouseUpEvent(CLiveViewCell& cell, int button, int x, int y);
  void OnDeviceChange(ui::WPARAM event);
  void StopAllForSuspend();
  void Close();
  void ShutdownWindow();
  int LeftTemporaryFiles();

  ManagerRun run_;
  std::unique_ptr<ManagerSettings> settings_;
  RecordingOptions options_;
  EventSettings eventSettings_;
  CellTable cells_;
  ReservationBook book_;
  RecordingControl control_;
  ViewerEventHandler events_;
  KeeperControl keeper_;
  std::array<std::unique_ptr<CLiveViewCell>, 32> cellObjects_;
  std::array<ui::Window*, 16> overlays_{};
  std::array<CColorFrameStatic*, 4> frame_{};
  std::map<int, ui::Window*> skin_;  // buttons, clock and gauges of the skin, by id
  std::map<int, Handler> clicks_, holds_, commands_;
  std::map<std::pair<ui::UINT, int>, Handler> notices_;
  CDeviceTreeCtrl* deviceTree_ = nullptr;
  std::unique_ptr<CMainCommands> commandsPart_;
  PanelParts* panel_ = nullptr;
  ui::TreeView* tree_ = nullptr;
  DragState drag_;
  CompanionLibraries libraries_;
  SerialChoice serialChoice_;
  std::unique_ptr<SerialBridge> serial_;
  std::array<ui::Window*, 16> channelPopups_{}, indicators_{};
  CScreenDropTarget screenDrop_{*this, *this, [this]() -> ui::Window* { return tree_; }};
  bool microphoneOn_ = false;
  bool viewersReady_ = false;
  int division_ = 2;
  int lastMultiDivision_ = 2;
  bool fullScreen_ = false;
  bool backgroundPainting_ = true;
  bool displayChangePending_ = false;
  int selectedView_ = -1;
  int captionFlags_ = 64;
  bool captionsShown_ = true;
  std::uint8_t weekdayBit_ = 0;
  bool closing_ = false;
  bool destroyed_ = false;
  ShutdownFigures shutdown_;
  int* finalCount_ = nullptr;
  std::int64_t lastTick0_ = 0;
  std::unique_ptr<ui::DriveChangeNotifier> driveNotifier_;
  std::unique_ptr<ui::SuspendNotice> suspendNotice_;
  std::map<std::uint32_t, std::function<void()>> afters_;  // one-shot timers by id
  std::uint32_t nextAfter_ = 0;
  std::unique_ptr<CDeviceLinks> links_;
};

}  // namespace mgr
