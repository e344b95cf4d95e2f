#include "manager/ui/add_server_info_dlg.h"

#include <span>

#include "debug/udp_debug_printf.h"
#include "manager/core/guest_login.h"
#include "manager/core/language_table.h"
#include "manager/ui/dialog_placement.h"
#include "topqm/topq_notify_record.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/message_box.h"
#include "ui/report_list.h"
#include "ui/text_controls.h"
#include "ui/value_controls.h"

namespace mgr {
namespace {

constexpr ui::UINT kTopqNotify = 0x8A77;  // WM_TOPQ_NOTIFY: lParam the 272-byte record
constexpr int kTopqOk = -1, kTopqBadHost = 2005;
constexpr int kNameLabel = 1202, kTypeLabel = 1212, kServerGroup = 1203, kRemoteLabel = 1213, kIpLabel = 1207,
              kPortLabel = 1208, kChannelLabel = 1209, kLoginGroup = 1204, kIdLabel = 1210, kPasswordLabel = 1211,
              kAudioGroup = 1220, kAudioPortLabel = 1221, kFpsLabel = 1219;

// What a discovery result says in words.
std::string SearchFailure(int code) {
  std::string why;
  switch (code) {
    case 2002: why = "no notify window"; break;
    case 2003: why = "another window receives the answers"; break;
    case 48: why = "another search program holds the discovery port"; break;
    case 51: why = "no network adapter can send it"; break;
    case 50: why = "the network is down"; break;
    default: why = "socket error"; break;
  }
  return "The device search could not start: " + why + " (" + std::to_string(code) + ").";
}

}  // namespace

ui::DialogTemplate CAddServerInfoDlg::Template() {
  using ui::ControlKind;
  using ui::Rect;
  ui::DialogTemplate t{"Add Server Info. Dialog", kWidth, kManualHeight, {}};
  const std::uint32_t hidden = ui::WS_HIDDEN;
  t.controls = {
      {kServerGroup, ControlKind::GroupBox, Rect::FromXYWH(8, 4, 206, 172), "Server Info."},
      {kNameLabel, ControlKind::Static, Rect::FromXYWH(16, 24, 76, 18), "Server Name"},
      {kName, ControlKind::Edit, Rect::FromXYWH(96, 22, 110, 22), ""},
      {kIpLabel, ControlKind::Static, Rect::FromXYWH(16, 50, 76, 18), "IP"},
      {kAddress, ControlKind::Edit, Rect::FromXYWH(96, 48, 110, 22), ""},
      {kPortLabel, ControlKind::Static, Rect::FromXYWH(16, 76, 76, 18), "Port"},
      {kPort, ControlKind::Edit, Rect::FromXYWH(96, 74, 110, 22), "1852", ui::ES_NUMBER},
      {kChannelLabel, ControlKind::Static, Rect::FromXYWH(16, 102, 76, 18), "Channel"},
      {kChannelSpin, ControlKind::Spin, Rect::FromXYWH(96, 100, 50, 22), ""},
      {kFpsLabel, ControlKind::Static, Rect::FromXYWH(16, 128, 76, 18), "FPS"},
      {kFps, ControlKind::ComboBox, Rect::FromXYWH(96, 126, 60, 22), ""},
      {kTypeLabel, ControlKind::Static, Rect::FromXYWH(16, 152, 76, 18), "Server Type", hidden},
      {kLoginGroup, ControlKind::GroupBox, Rect::FromXYWH(220, 4, 202, 100), "Login Info."},
      {kIdLabel, ControlKind::Static, Rect::FromXYWH(228, 24, 60, 18), "ID"},
      {kId, ControlKind::Edit, Rect::FromXYWH(292, 22, 122, 22), ""},
      {kPasswordLabel, ControlKind::Static, Rect::FromXYWH(228, 50, 60, 18), "Password"},
      {kPassword, ControlKind::Edit, Rect::FromXYWH(292, 48, 122, 22), "", ui::ES_PASSWORD},
      {kGuest, ControlKind::CheckBox, Rect::FromXYWH(292, 76, 100, 20), "Guest"},
      {kTcp, ControlKind::Radio, Rect::FromXYWH(224, 108, 100, 20), "TCP(Default)", ui::WS_GROUP},
      {kUdp, ControlKind::Radio, Rect::FromXYWH(326, 108, 90, 20), "UDP"},
      {kMjpeg, ControlKind::Radio, Rect::FromXYWH(224, 130, 100, 20), "MJPEG(Default)", ui::WS_GROUP},
      {kRgb24, ControlKind::Radio, Rect::FromXYWH(326, 130, 90, 20), "RGB24"},
      {kInternalCodec, ControlKind::CheckBox, Rect::FromXYWH(224, 152, 190, 20), "Use Internal Codec"},
      {kAudioGroup, ControlKind::GroupBox, Rect::FromXYWH(8, 178, 206, 32), "Audio Set"},
      {kEnableSpeaker, ControlKind::CheckBox, Rect::FromXYWH(16, 190, 96, 18), "Enable SPK."},
      {kEnableMic, ControlKind::CheckBox, Rect::FromXYWH(114, 190, 96, 18), "Enable MIC."},
      {kAudioPortLabel, ControlKind::Static, Rect::FromXYWH(16, 212, 70, 18), "Audio Port", hidden},
      {kMicPort, ControlKind::Edit, Rect::FromXYWH(90, 212, 50, 20), "1853", hidden | ui::ES_NUMBER},
      {kSpeakerPort, ControlKind::Edit, Rect::FromXYWH(146, 212, 50, 20), "1854", hidden | ui::ES_NUMBER},
      {kFormToggle, ControlKind::Button, Rect::FromXYWH(224, 180, 60, 26), "Auto"},
      {ui::IDOK, ControlKind::Button, Rect::FromXYWH(292, 180, 60, 26), "OK", ui::BS_DEFPUSHBUTTON},
      {ui::IDCANCEL, ControlKind::Button, Rect::FromXYWH(356, 180, 60, 26), "Cancel"},
      // The list form's part below.
      {kServerType, ControlKind::ComboBox, Rect::FromXYWH(8, 214, 150, 22), "", hidden},
      {kRefresh, ControlKind::Button, Rect::FromXYWH(162, 212, 64, 26), "Refresh", hidden},
      {kRemoteLabel, ControlKind::Static, Rect::FromXYWH(232, 216, 18, 18), "IP", hidden},
      {kRemoteAddress, ControlKind::Edit, Rect::FromXYWH(252, 214, 84, 22), "", hidden},
      {kRemotePort, ControlKind::Edit, Rect::FromXYWH(340, 214, 42, 22), "32154", hidden | ui::ES_NUMBER},
      {kScan, ControlKind::Button, Rect::FromXYWH(386, 212, 38, 26), "Scan", hidden},
      {kList, ControlKind::ReportList, Rect::FromXYWH(8, 242, 414, 146), "", hidden},
  };
  return t;
}

CAddServerInfoDlg::CAddServerInfoDlg(ui::Window* parent, DialogHost& host, bool add, int slot)
    : CCountedDialog(Template(), parent), host_(host), add_(add), slot_(add ? -1 : slot) {
  SetEnterKeyEnabled(false);
  SetEscapeKeyEnabled(false);
}

CAddServerInfoDlg::~CAddServerInfoDlg() { Destroy(); }

int CAddServerInfoDlg::Ask(const std::string& text, unsigned icon) {
  return ui::MessageBox(this, text, "QMX Manager", ui::MB_OK | icon);
}

void CAddServerInfoDlg::InitTexts() {
  static const struct {
    int id, number;
    const char* text;
  } kTexts[] = {{kNameLabel, 64, "Server Name"},
                {kTypeLabel, 65, "Server Type"},
                {kServerGroup, 66, "Server Info."},
                {kRemoteLabel, 67, "IP"},
                {kIpLabel, 67, "IP"},
                {kPortLabel, 68, "Port"},
                {kChannelLabel, 69, "Channel"},
                {kLoginGroup, 70, "Login Info."},
                {kIdLabel, 71, "ID"},
                {kPasswordLabel, 72, "Password"},
                {kGuest, 73, "Guest"},
                {kFormToggle, 74, "Auto"},
                {kTcp, 75, "TCP(Default)"},
                {kUdp, 76, "UDP"},
                {kMjpeg, 77, "MJPEG(Default)"},
                {kAudioGroup, 79, "Audio Set"},
                {kEnableSpeaker, 80, "Enable SPK."},
                {kEnableMic, 81, "Enable MIC."},
                {kAudioPortLabel, 82, "Audio Port"},
                {kRefresh, 88, "Refresh"},
                {ui::IDOK, 1, "OK"},
                {ui::IDCANCEL, 2, "Cancel"}};
  for (const auto& t : kTexts) SetItemText(t.id, GetLangText(t.number, t.text));
}

bool CAddServerInfoDlg::OnInitDialog() {
  InitTexts();
  MoveWindow(CentredOnScreen(kWidth, kManualHeight));
  auto* type = ItemAs<ui::ComboBox>(kServerType);
  for (const ServerSeries& s : host_.Settings().ini.series) {
    type->AddString(s.name);
    UdpDebugPrintf("m_pMain->m_pErrMsg->pStreamerTypes[i].StreamerType [%s]", s.name.c_str());
  }
  auto* fps = ItemAs<ui::ComboBox>(kFps);
  for (int f = 30; f >= 1; --f) fps->AddString(std::to_string(f));
  ItemAs<ui::SpinBox>(kChannelSpin)->SetRange(1, 4);
  for (int id : {kMicPort, kSpeakerPort, kAudioPortLabel}) Item(id)->ShowWindow(false);
  if (auto* e = ItemAs<ui::EditBox>(kRemoteAddress)) e->SetLimitText(31);
  for (int id : {kName, kId, kPassword})
    if (auto* e = ItemAs<ui::EditBox>(id)) e->SetLimitText(id == kName ? 259 : kMaxLoginText);
  SetChecked(kTcp, ui::BST_CHECKED);
  SetChecked(kMjpeg, ui::BST_CHECKED);
  SetChecked(kInternalCodec, ui::BST_CHECKED);
  CCamInfo* cam = !add_ && slot_ >= 0 && slot_ < kMaxCameras
                      ? host_.Settings().cameras[static_cast<std::size_t>(slot_)].get()
                      : nullptr;
  if (cam) InitModify(*cam);
  else InitAdd();
  EnableItem(kChannelSpin, add_);
  return true;
}

void CAddServerInfoDlg::InitAdd() {
  add_ = true;
  SetText(GetLangText(13, "Add Server Info."));
  ItemAs<ui::ComboBox>(kFps)->SetCurSel(0);
  ItemAs<ui::SpinBox>(kChannelSpin)->SetPos(4);
  SetItemText(kPort, std::to_string(kDefaultVideoPort));
  auto* list = ItemAs<ui::ReportList>(kList);
  list->InsertColumn(0, GetLangText(84, "Server Type"), 100);
  list->InsertColumn(1, GetLangText(85, "IP Address"), 120);
  list->InsertColumn(2, GetLangText(86, "Server Name"), 110);
  list->InsertColumn(3, GetLangText(87, "Audio"), 65);
  list->SetFullRowSelect(true);
  list->SetHeaderDragDrop(true);
  ItemAs<ui::ComboBox>(kServerType)->SetCurSel(ServerTypeSelection(host_.Settings().ini.series, kDefaultServerType));
  EnableAudioButtons(true);
  ToggleForm();  // the manual form first
}

void CAddServerInfoDlg::InitModify(const CCamInfo& cam) {
  Item(kFormToggle)->ShowWindow(false);
  manual_ = true;
  ItemAs<ui::ComboBox>(kServerType)->SetCurSel(ServerTypeSelection(host_.Settings().ini.series, cam.m_modelNumber));
  Item(kServerType)->ShowWindow(true);
  Item(kTypeLabel)->ShowWindow(true);
  Item(kServerType)->MoveWindow(96, 150, 110, 22);
  SetText(GetLangText(15, "Modify Server Info."));
  restricted_ = cam.IsRestrictedLogin();
  SetChecked(kGuest, restricted_ ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  EnableItem(kId, !restricted_);
  EnableItem(kPassword, !restricted_);
  SetItemText(kId, cam.GetID());
  SetItemText(kPassword, cam.GetPassword());
  SetItemText(kName, cam.GetAlias());
  SetItemText(kAddress, cam.GetAddress());
  SetItemText(kPort, std::to_string(cam.GetPort()));
  ItemAs<ui::SpinBox>(kChannelSpin)->SetPos(cam.GetChannel());
  const int fps = cam.GetFps() >= 1 && cam.GetFps() <= 30 ? cam.GetFps() : 30;
  ItemAs<ui::ComboBox>(kFps)->SetCurSel(30 - fps);
  SetChecked(cam.m_protocol == 2 ? kUdp : kTcp, ui::BST_CHECKED);
  SetChecked(cam.m_outputType == 2 ? kRgb24 : kMjpeg, ui::BST_CHECKED);
  SetChecked(kInternalCodec, cam.m_internalCodec ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  SetChecked(kEnableMic, cam.m_enableMic ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  SetChecked(kEnableSpeaker, cam.m_enableSpeaker ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  SetItemText(kMicPort, std::to_string(cam.GetAudioPort(1)));
  SetItemText(kSpeakerPort, std::to_string(cam.GetAudioPort(2)));
  audioCapable_ = cam.m_enableAudio != 0;
  const bool audio = host_.AudioPresent();
  EnableItem(kEnableMic, audio && audioCapable_ && !restricted_);
  EnableItem(kEnableSpeaker, audio && audioCapable_);
}

void CAddServerInfoDlg::ToggleForm() {
  ItemAs<ui::ReportList>(kList)->SelectRow(-1);
  manual_ = !manual_;
  const bool list = !manual_;
  for (int id : {kServerType, kList, kRefresh, kRemoteLabel, kRemoteAddress, kRemotePort, kScan})
    Item(id)->ShowWindow(list);
  for (int id : {kIpLabel, kAddress}) Item(id)->ShowWindow(!list);
  if (list) {
    MoveWindow(CentredOnScreen(kWidth, kListHeight));
    SetItemText(kFormToggle, GetLangText(74, "Manual"));
    if (!searched_) {
      searched_ = true;
      const DiscoveryFunctions& d = host_.Discovery();
      if (d.Complete()) notifying_ = d.topqSetNotifyWindow(hwnd()) == kTopqOk;
    }
    Refresh();
  } else {
    MoveWindow(CentredOnScreen(kWidth, kManualHeight));
    SetItemText(kFormToggle, GetLangText(78, "Auto"));
    ItemAs<ui::SpinBox>(kChannelSpin)->SetPos(ChannelCountForType(ItemAs<ui::ComboBox>(kServerType)->GetCurSel()));
  }
}

void CAddServerInfoDlg::Refresh() {
  ItemAs<ui::ReportList>(kList)->DeleteAllItems();
  found_.Clear();
  const DiscoveryFunctions& d = host_.Discovery();
  const int rc = d.Complete() ? d.topqSearch(-1) : 2002;
  if (rc != kTopqOk) Ask(SearchFailure(rc), ui::MB_ICONWARNING);
}

void CAddServerInfoDlg::Scan() {
  const std::string address = GetItemText(kRemoteAddress).substr(0, 31);
  if (address.size() <= 3) {
    Ask(GetLangText(117, "Invalid Address\nInput again.."), ui::MB_ICONWARNING);
    return;
  }
  const int port = ParsePort(GetItemText(kRemotePort));
  if (port == 0) {
    Ask(GetLangText(114, "Write a PORT Number, Please!!!"), ui::MB_ICONWARNING);
    if (ui::Window* e = Item(kRemotePort)) e->SetFocus();
    return;
  }
  const DiscoveryFunctions& d = host_.Discovery();
  const int rc = d.Complete() ? d.topqRemoteScan(address.c_str(), port) : 2002;
  if (rc == kTopqBadHost) Ask(GetLangText(118, "Host Name is Invalid"), ui::MB_ICONWARNING);
  else if (rc != kTopqOk) Ask(SearchFailure(rc), ui::MB_ICONWARNING);
}

void CAddServerInfoDlg::OnFound(const std::uint8_t* bytes) {
  if (bytes == nullptr) return;
  const auto record = topq::TopqNotifyRecord::decode(
      std::span<const std::uint8_t, topq::kNotifyRecordSize>(bytes, topq::kNotifyRecordSize));
  const std::optional<FoundDevice> row = found_.Add(record);
  if (!row) return;
  auto* list = ItemAs<ui::ReportList>(kList);
  const int r = list->InsertItem(list->GetItemCount(), row->model);
  list->SetItemData(r, static_cast<std::uintptr_t>(row->modelCode));
  list->SetItemText(r, 1, row->address);
  list->SetItemText(r, 2, row->name);
  list->SetItemText(r, 3, row->audio);
}

ui::LRESULT CAddServerInfoDlg::WindowProc(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  if (msg == kTopqNotify) {
    OnFound(reinterpret_cast<const std::uint8_t*>(lp));  // valid during this call only
    return 0;
  }
  return CCountedDialog::WindowProc(msg, wp, lp);
}

void CAddServerInfoDlg::EnableAudioButtons(bool itemOrCapable) {
  const bool on = host_.AudioPresent() && itemOrCapable;
  EnableItem(kEnableSpeaker, on);
  EnableItem(kEnableMic, on && !restricted_);
}

void CAddServerInfoDlg::OnListSelection() {
  auto* list = ItemAs<ui::ReportList>(kList);
  const int row = list->GetSelectedRow();
  if (row < 0) {
    if (!host_.Settings().ini.enableAudioConsole)
      ItemAs<ui::ComboBox>(kServerType)
          ->SetCurSel(ServerTypeSelection(host_.Settings().ini.series, kDefaultServerType));
    SetItemText(kName, "");
    SetItemText(kAddress, "");
    ItemAs<ui::SpinBox>(kChannelSpin)->SetPos(1);
    for (int id : {kChannelSpin, kId, kPassword, kGuest}) EnableItem(id, true);
    SetItemText(kId, "");
    SetItemText(kPassword, "");
    SetChecked(kGuest, ui::BST_UNCHECKED);
    EnableItem(kUdp, false);
    EnableItem(kFps, false);
    restricted_ = false;
    listModelCode_ = -1;
    audioCapable_ = true;
    EnableAudioButtons(true);
    return;
  }
  SetItemText(kAddress, list->GetItemText(row, 1));
  SetItemText(kName, list->GetItemText(row, 2));
  ItemAs<ui::ComboBox>(kFps)->SetCurSel(0);
  if (restricted_) {
    restricted_ = false;
    SetChecked(kGuest, ui::BST_UNCHECKED);
    SetItemText(kId, "");
    SetItemText(kPassword, "");
    EnableItem(kId, true);
    EnableItem(kPassword, true);
  }
  listModelCode_ = static_cast<int>(list->GetItemData(row));
  ItemAs<ui::SpinBox>(kChannelSpin)->SetPos(1);
  for (int id : {kChannelSpin, kUdp, kFps}) EnableItem(id, false);
  audioCapable_ = AudioCapableText(list->GetItemText(row, 3));
  EnableAudioButtons(audioCapable_);
}

void CAddServerInfoDlg::OnGuest() {
  restricted_ = !restricted_;
  if (restricted_) {
    const std::string guest = GuestLoginId();
    SetItemText(kId, guest);
    SetItemText(kPassword, guest);
    SetChecked(kEnableMic, ui::BST_UNCHECKED);
  } else {
    SetItemText(kId, "");
    SetItemText(kPassword, "");
  }
  EnableItem(kId, !restricted_);
  EnableItem(kPassword, !restricted_);
  SetChecked(kGuest, restricted_ ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  if (host_.AudioPresent() && audioCapable_) {
    EnableItem(kEnableSpeaker, true);
    EnableItem(kEnableMic, !restricted_);
  } else if (!host_.AudioPresent()) {
    EnableItem(kEnableSpeaker, false);
    EnableItem(kEnableMic, false);
  }
}

// Modify mode: switching the speaker off silences every shown channel of the camera at once.
void CAddServerInfoDlg::OnSpeaker() {
  if (add_ || IsChecked(kEnableSpeaker) == ui::BST_CHECKED) return;
  CCamInfo* cam = host_.Settings().cameras[static_cast<std::size_t>(slot_)].get();
  if (cam == nullptr) return;
  const int channels = std::min(cam->GetChannel(), kCamChannels);
  for (int c = 0; c < channels; ++c)
    if (cam->m_displayFlag[c])
      if (LiveCell* cell = host_.ViewCell(cam->m_viewIndex[c])) cell->SetEnableAudio(false);
}

void CAddServerInfoDlg::OnServerType() {
  ItemAs<ui::SpinBox>(kChannelSpin)->SetPos(ChannelCountForType(ItemAs<ui::ComboBox>(kServerType)->GetCurSel()));
}

void CAddServerInfoDlg::OnCommand(int id, int code, ui::HWND) {
  if (id == kServerType && code == ui::CBN_SELCHANGE) return OnServerType();
  if (code != ui::BN_CLICKED) return;
  switch (id) {
    case kFormToggle: ToggleForm(); break;
    case kRefresh: Refresh(); break;
    case kScan: Scan(); break;
    case kGuest: OnGuest(); break;
    case kEnableSpeaker: OnSpeaker(); break;
    default: break;
  }
}

ui::LRESULT CAddServerInfoDlg::OnNotify(int id, const ui::NotifyInfo& n) {
  if (id == kList && (n.code == ui::NM_CLICK || n.code == ui::NM_RCLICK || n.code == ui::LVN_ITEMCHANGED))
    OnListSelection();
  return 0;
}

ServerForm CAddServerInfoDlg::Form() const {
  ServerForm f;
  f.name = GetItemText(kName);
  f.address = GetItemText(kAddress);
  f.port = GetItemText(kPort);
  f.id = GetItemText(kId);
  f.password = GetItemText(kPassword);
  const int fps = ItemAs<ui::ComboBox>(kFps)->GetCurSel();
  f.fps = fps >= 0 ? 30 - fps : 30;
  f.serverType = ItemAs<ui::ComboBox>(kServerType)->GetCurSel();
  f.listModelCode = manual_ ? -1 : listModelCode_;
  f.protocol = IsChecked(kUdp) == ui::BST_CHECKED ? 1 : 0;
  f.output = IsChecked(kRgb24) == ui::BST_CHECKED ? 1 : 0;
  f.internalCodec = IsChecked(kInternalCodec) == ui::BST_CHECKED;
  f.enableMic = IsChecked(kEnableMic) == ui::BST_CHECKED;
  f.enableSpeaker = IsChecked(kEnableSpeaker) == ui::BST_CHECKED;
  f.audioCapable = audioCapable_;
  f.restricted = restricted_;
  f.micPort = GetItemText(kMicPort);
  f.speakerPort = GetItemText(kSpeakerPort);
  return f;
}

void CAddServerInfoDlg::OnOK() {
  const ServerForm form = Form();
  if (const FormRefusal refusal = CheckServerForm(form)) {
    Ask(GetLangText(refusal.text, refusal.defaultText), ui::MB_ICONQUESTION);
    if (ui::Window* field = Item(refusal.focusId)) field->SetFocus();
    return;
  }
  ManagerSettings& settings = host_.Settings();
  CCamInfo* cam = nullptr;
  if (add_) {
    int last = settings.lastCamera;
    const int slot = TakeNewCameraSlot(settings.cameras[0] != nullptr, last);
    if (slot < 0 || settings.cameras[static_cast<std::size_t>(slot)]) {
      Ask(GetLangText(127, "Warning : Registered Cameras are full"), ui::MB_ICONWARNING);
      return;
    }
    settings.lastCamera = last;
    settings.cameras[static_cast<std::size_t>(slot)] = std::make_unique<CCamInfo>();
    cam = settings.cameras[static_cast<std::size_t>(slot)].get();
    slot_ = slot;
  } else {
    cam = settings.cameras[static_cast<std::size_t>(slot_)].get();
    if (cam == nullptr) return EndDialog(ui::IDCANCEL);
  }
  AssembleCamInfo(form, add_, settings.ini.series, GuestLoginId(), *cam);
  ReleaseNotify();
  EndDialog(ui::IDOK);
}

void CAddServerInfoDlg::ReleaseNotify() {
  if (!notifying_) return;
  notifying_ = false;
  const DiscoveryFunctions& d = host_.Discovery();
  if (d.topqReleaseNotifyWindow) d.topqReleaseNotifyWindow();
}

void CAddServerInfoDlg::OnDestroy() { ReleaseNotify(); }

}  // namespace mgr
