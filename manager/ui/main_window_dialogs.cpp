// The factory's dialogs: the recording options, the password prompt, the disk-full notice, the
// camera panel, the commands' dialogs and the cells' pop-ups. With automatic answers (a scripted
// run) none of the modal ones is shown and each gives its default.
#include <QPointer>

#include "manager/core/cam_info.h"
#include "manager/core/dialog_host.h"
#include "manager/ui/add_server_info_dlg.h"
#include "manager/ui/camera_control_dlg.h"
#include "manager/ui/channel_select_dlg.h"
#include "manager/ui/indicator_dlg.h"
#include "manager/ui/main_window_parts.h"
#include "manager/ui/notice_dlg.h"
#include "manager/ui/password_dlg.h"
#include "manager/ui/please_wait_dlg.h"
#include "manager/ui/ptz_pad_dlg.h"
#include "manager/ui/recording_options_dlg.h"
#include "manager/ui/system_setting_dlg.h"
#include "manager/ui/talk_channel_dlg.h"

namespace mgr {
namespace {

bool& automatic() {
  static bool a = false;
  return a;
}

// The open ones (UI thread only); QPointer: their windows may go with their parent.
QPointer<CNoticeDlg>& notice() {
  static QPointer<CNoticeDlg> n;
  return n;
}
QPointer<CTalkChannelDlg>& talk() {
  static QPointer<CTalkChannelDlg> t;
  return t;
}
QPointer<CPleaseWaitDlg>& wait() {
  static QPointer<CPleaseWaitDlg> w;
  return w;
}

}  // namespace

void SetAutomaticAnswers(bool on) { automatic() = on; }
bool AutomaticAnswers() { return automatic(); }

int PartsFactory::RunRecordingOptions(ui::Window* parent, CCamInfo& cam, int channel, int command, bool reserve) {
  if (automatic()) return ui::IDOK;
  CRecordingOptionsDlg d;
  if (parent) d.setParent(parent, Qt::Dialog);
  d.SetCamera(&cam);
  d.SetChannel(channel);
  d.SetInitialDrive(cam.m_saveDrive[channel]);
  d.SetShowSchedule(reserve || command == 32782);
  d.SetExisting(command == 32799);
  d.SetServerName(cam.GetAlias());
  d.SetChannelName("CH #" + std::to_string(channel + 1));
  return d.DoModal();
}

int PartsFactory::RunPassword(ui::Window* parent, int (*isAdmin)(const char*)) {
  if (automatic()) return ui::IDCANCEL;
  CPasswordDlg d(parent, isAdmin);
  return d.DoModal();
}

void PartsFactory::ShowNotice(ui::Window* parent, const std::string& text) {
  if (NoticeOpen()) return;
  delete notice().data();  // a notice closed with OK: a new one for this disk-full
  auto* n = new CNoticeDlg(parent);
  n->SetMessage(text);
  notice() = n;
  n->CreateModeless();
}

bool PartsFactory::NoticeOpen() const { return notice() && !notice()->IsDestroyed(); }

PanelParts* PartsFactory::MakeCameraPanel(ui::Window* parent) {
  return new CCameraControlDlg(parent, dynamic_cast<DialogHost*>(parent));
}

int PartsFactory::RunAddServer(ui::Window* parent, DialogHost& host, bool add, int slot, int* filled) {
  if (automatic()) return ui::IDCANCEL;
  CAddServerInfoDlg d(parent, host, add, slot);
  const int code = d.DoModal();
  if (filled) *filled = code == ui::IDOK ? d.Slot() : -1;
  return code;
}

int PartsFactory::RunSystemSettings(ui::Window* parent, DialogHost& host) {
  if (automatic()) return ui::IDCANCEL;
  CSystemSettingDlg d(parent, host);
  return d.DoModal();
}

int PartsFactory::RunPtzPad(ui::Window* parent, bool fullScreen) {
  if (automatic()) return ui::IDOK;
  CPtzPadDlg d(parent, fullScreen);
  return d.DoModal();
}

int PartsFactory::RunTalkChannel(ui::Window* parent, const TalkChannelSetup& setup) {
  if (automatic()) return ui::IDOK;
  CTalkChannelDlg d(parent, setup);
  talk() = &d;
  const int code = d.DoModal();
  talk() = nullptr;
  return code;
}

void PartsFactory::SetTalkChannelInfo(const std::string& text) {
  if (talk()) talk()->SetInfoText(text);
}

int PartsFactory::RunPleaseWait(ui::Window* parent) {
  if (automatic()) return CPleaseWaitDlg::kClosed;
  CPleaseWaitDlg d(parent);
  wait() = &d;
  const int code = d.DoModal();
  wait() = nullptr;
  return code;
}

void PartsFactory::ClosePleaseWait() {
  if (wait()) wait()->Send(ui::WM_CLOSE);
}

bool PartsFactory::PleaseWaitOpen() const { return wait() != nullptr; }

ui::Window* PartsFactory::MakeChannelPopup(ui::Window* cell, int view) { return new CChannelSelectDlg(cell, view); }

ui::Window* PartsFactory::MakeIndicator(ui::Window* cell) { return new CIndicatorDlg(cell); }

}  // namespace mgr
