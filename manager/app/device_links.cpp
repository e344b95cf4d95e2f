#include "device_links.h"

#include <set>

#include "manager/core/cam_info.h"
#include "manager/sendaudio/send_audio.h"
#include "manager/ui/ctrl_messages.h"
#include "manager_report.h"
#include "qmx_manager_dlg.h"
#include "ui/messaging.h"

namespace mgr {
namespace {

// The sender library's SEND_ functions.
class LibrarySender : public TalkBackSender {
 public:
  void Version(int (&v)[4]) override { SEND_GetVersion(&v[0], &v[1], &v[2], &v[3]); }
  void Initialize() override { SEND_Inititalize(); }
  int Push(const char* address, int port, const char* id, const char* password) override {
    return SEND_PushServer(address, static_cast<std::uint16_t>(port), id, password);
  }
  int Connect() override { return SEND_Connect(); }
  int Start() override { return SEND_Start(); }
  int Pause() override { return SEND_Pause(); }
  int Close() override { return SEND_Close(); }
};

// The main window as the serial reader's owner, by its handle: a window that is gone simply
// does not answer.
class WindowOwner : public SerialOwner {
 public:
  explicit WindowOwner(ui::HWND hwnd) : hwnd_(hwnd) {}
  bool DeliverSerialData(int count, int timeoutMs) override {
    return ui::TrySendMessage(hwnd_, WM_SERIAL_DATA, 0, count, nullptr, timeoutMs);
  }
  void SerialHangUp() override {
    (void)ui::PostMessage(hwnd_, kSerialHangUp, 0, 0);
  }  // a window that is gone hears nothing

 private:
  ui::HWND hwnd_;
};

// The visible views on a screen position (the screen map's), each once.
template <class F>
void ForEachPlacedView(CQMXManagerDlg& dlg, F f) {
  std::set<int> seen;
  for (std::uint8_t view : dlg.Cells().screenMap)
    if (IsVisibleView(view) && seen.insert(view).second)
      if (CLiveViewCell* cell = dlg.Visible(view)) f(*cell);
}

}  // namespace

CDeviceLinks::CDeviceLinks(CQMXManagerDlg& dlg) : dlg_(dlg), sender_(std::make_unique<LibrarySender>()) {
  talkBack_ = std::make_unique<TalkBackControl>(*sender_, dlg_,
                                                [&dlg](std::function<void()> f) { dlg.PostToWindow(std::move(f)); });
  dlg_.sendTimeHook = [this](CLiveViewCell& cell) { SendTimeSync(&cell, dlg_.Now()); };
  dlg_.talkBackHook = [this](CCamInfo* cam) { StartTalkBack(cam); };
  dlg_.outputRefreshHook = [this] { RefreshOutputs(); };
  dlg_.clockTickHook = [this] { OnClockTick(); };
  // The channel pop-up's output buttons (1166 "ALL OFF" is index 16), the click's value their
  // check state; the talk channel dialog's cells.
  for (int id = 1150; id <= 1166; ++id)
    dlg_.OnClickId(id, [this](ui::WPARAM w, ui::LPARAM value) {
      // A pop-up's click names its own cell; otherwise the shown pop-up's or the selected one.
      int view = ChannelPopupView(value);
      if (view < 0) view = popupView_ >= 0 ? popupView_ : dlg_.SelectedView();
      SetDigitalOutputBit(IsVisibleView(view) ? dlg_.Cell(view) : nullptr, static_cast<int>(w) - 1150,
                          ChannelPopupState(value) != 0);
    });
  for (int id = 6119; id <= 6134; ++id)
    dlg_.OnClickId(id, [this](ui::WPARAM w, ui::LPARAM) { ToggleTalkChannel(static_cast<int>(w) - 6119); });
}

CDeviceLinks::~CDeviceLinks() {
  CloseSerialPort();
  talkBack_.reset();
}

bool CDeviceLinks::SendTimeSync(CLiveViewCell* view, std::time_t t) {
  if (view == nullptr) return false;
  const std::string text = TimeSyncText(t);
  const bool ok = view->PutCamCtlStringEx(1, kTimeControlId, text, 7);
  dlg_.Trace(view->ViewNumber(), "time_sync", "text=" + text + (ok ? " ok=1" : " ok=0"));
  return ok;
}

void CDeviceLinks::OnClockTick() {
  const ManagerIni& ini = dlg_.Settings().ini;
  if (!ini.enableTimeSync || !syncCount_.Tick(ini.timeSyncSeconds)) return;
  const std::time_t now = dlg_.Now();
  ForEachPlacedView(dlg_, [&](CLiveViewCell& cell) {
    if (cell.State() == kCellPreview) SendTimeSync(&cell, now);
  });
}

bool CDeviceLinks::SetDigitalOutputBit(CLiveViewCell* cell, int index, bool on) {
  const std::string text = OutputText(index, on);
  if (cell == nullptr || text.empty() || cell->State() == kCellIdle) return false;
  const bool ok = cell->PutCamCtlStringEx(1, kOutputControlId, text, 5);
  dlg_.Trace(cell->ViewNumber(), "output", "text=" + text + (ok ? " ok=1" : " ok=0"));
  // The same again 10 ms later, on the window's timer: the window never sleeps.
  const int view = cell->ViewNumber();
  dlg_.After(10, [this, view, text] {
    CLiveViewCell* c = dlg_.Cell(view);
    if (c == nullptr || c->State() == kCellIdle) return;
    const bool again = c->PutCamCtlStringEx(1, kOutputControlId, text, 5);
    dlg_.Trace(view, "output", "text=" + text + (again ? " ok=1" : " ok=0") + " repeat=1");
  });
  return ok;
}

void CDeviceLinks::RefreshOutputs() {
  if (dlg_.Settings().ini.doutMode != 1) return;
  ForEachPlacedView(dlg_, [&](CLiveViewCell& cell) {
    const int state = cell.State();
    if ((state == kCellPreview || state == kCellPreviewCapture) && cell.Camera())
      cell.SetCameraDigitalOutput(cell.Camera()->m_outputState[0] != 0);
  });
}

int CDeviceLinks::OpenRemoteSerialPort() {
  const NodePublic& node = dlg_.Settings().node;
  if (!node.comOpen) return 0;
  const RemoteSerialSettings r = RemoteSerial(node.serialPort);
  SerialPortSettings s;
  s.port = static_cast<std::uint8_t>(r.portNumber);
  s.byteSize = r.line.byteSize;
  s.parity = r.line.parity;
  s.stopBits = r.line.stopBits;
  s.baudRate = r.line.baudRate;
  int started = 0;
  if (serial_.Open(std::make_shared<WindowOwner>(dlg_.hwnd()), s)) started = serial_.StartReadThread();
  dlg_.Trace(-1, "serial", "open=" + std::to_string(started) + " port=COM" + std::to_string(r.portNumber));
  return started;
}

int CDeviceLinks::OpenSerialPort(const SerialPortSettings& settings) {
  const int opened = serial_.Open(std::make_shared<WindowOwner>(dlg_.hwnd()), settings);
  dlg_.Trace(-1, "serial", "opened=" + std::to_string(opened) + " port=COM" + std::to_string(settings.port));
  return opened;
}

ui::LRESULT CDeviceLinks::OnSerialData(ui::LPARAM count) {
  std::uint8_t bytes[CSerialPort::kReceiveBytes];
  const std::size_t n = serial_.TakeReceived(bytes, sizeof bytes);
  (void)count;  // the chunk carries its own length
  CLiveViewCell* view = dlg_.Cell(dlg_.SelectedView());
  if (view == nullptr || !IsVisibleView(dlg_.SelectedView()) || n == 0) return 0;
  ui::LRESULT result = 0;
  for (const SerialPiece& p : SerialPieces(bytes, n))
    result = view->PutCamCtlString(kSerialControlId, p.hex, static_cast<std::int16_t>(p.size));
  return result;
}

void CDeviceLinks::CloseSerialPort() {
  if (!serial_.IsOpen()) return;
  const bool hungUp = !serial_.Running();
  serial_.Close();
  dlg_.Trace(-1, "serial", std::string("open=0") + (hungUp ? " hangup=1" : ""));
}

void CDeviceLinks::StartTalkBack(CCamInfo* cam) {
  ManagerSettings& s = dlg_.Settings();
  std::array<CCamInfo*, kMaxCameras> camSlots{};
  for (int i = 0; i < kMaxCameras; ++i) camSlots[i] = s.cameras[i].get();
  TalkBackSettings t;
  t.singleTarget = s.node.sendAudioType == 1;
  t.micOn = dlg_.Options().talkBackOn;
  t.viewMask = static_cast<std::uint32_t>(s.node.multiSendAudioMask);
  t.cameras = camSlots;
  talkBack_->Start(cam, t);
}

void CDeviceLinks::StopTalkBack() { talkBack_->Stop(); }

void CDeviceLinks::ToggleTalkChannel(int view) {
  NodePublic& node = dlg_.Settings().node;
  const auto mask = TalkBackControl::Toggle(static_cast<std::uint32_t>(node.multiSendAudioMask), view);
  node.multiSendAudioMask = static_cast<std::int32_t>(mask);
  if (paintTalkChannel && IsVisibleView(view)) paintTalkChannel(view, (mask >> view) & 1 ? 0x00FFFF : 0xEDEDED);
}

}  // namespace mgr
