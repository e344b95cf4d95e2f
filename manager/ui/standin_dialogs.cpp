// The recording options dialog (the real one), and stand-ins of the password prompt and the
// disk-full notice: plain dialogs with the answers the real ones give. With automatic answers
// (a scripted run) none is shown and each gives its default.
#include "ui/message_box.h"
#include "ui/text_controls.h"
#include "manager/core/cam_info.h"
#include "manager/ui/counted_dialog.h"
#include "manager/ui/main_window_parts.h"
#include "manager/ui/recording_options_dlg.h"

namespace mgr {
namespace {

class PasswordPrompt : public CCountedDialog {
 public:
  PasswordPrompt(ui::Window* parent, int (*isAdmin)(const char*))
      : CCountedDialog(Template(), parent), isAdmin_(isAdmin) {}

 protected:
  void OnOK() override {
    const std::string text = GetItemText(1000);
    const char* refusal = nullptr;
    if (text.empty()) refusal = "Input Password In Blank";
    else if (text.size() > 12) refusal = "Max. Password Length is 12";
    else if (isAdmin_ == nullptr) refusal = "The password store is not there";
    else if (const int r = isAdmin_(text.c_str()); r == 0)
      refusal = "Invalid Password \r\nIs the \"Caps Lock\" light on keyboard on? \r\nrefer to Manual, try again!!";
    else if (r == 11) refusal = "Your Password must be 4 ~ 12 characters, try again!!";
    if (refusal == nullptr) return EndDialog(ui::IDOK);
    ui::MessageBox(this, refusal, "QMX Manager", ui::MB_OK | ui::MB_ICONWARNING);
    SetItemText(1000, "");
  }

 private:
  static ui::DialogTemplate Template() {
    ui::DialogTemplate t{"QMX Manager", 270, 110, {}};
    t.controls = {{1229, ui::ControlKind::Static, ui::Rect::FromXYWH(10, 16, 85, 20), "Password :"},
                  {1000, ui::ControlKind::Edit, ui::Rect::FromXYWH(105, 14, 150, 20), "", ui::ES_PASSWORD},
                  {ui::IDOK, ui::ControlKind::Button, ui::Rect::FromXYWH(15, 55, 110, 40), "OK", ui::BS_DEFPUSHBUTTON},
                  {ui::IDCANCEL, ui::ControlKind::Button, ui::Rect::FromXYWH(140, 55, 110, 40), "Cancel"}};
    return t;
  }
  int (*isAdmin_)(const char*);
};

class NoticeStandIn : public ui::Dialog {
 public:
  NoticeStandIn(ui::Window* parent, const std::string& text) : ui::Dialog(Template(text), parent) {}
  static NoticeStandIn*& open() {
    static NoticeStandIn* n = nullptr;
    return n;
  }

 protected:
  void OnDestroy() override {
    if (open() == this) open() = nullptr;
  }

 private:
  static ui::DialogTemplate Template(const std::string& text) {
    ui::DialogTemplate t{"QMX Manager", 320, 120, {}};
    t.controls = {{1170, ui::ControlKind::Edit, ui::Rect::FromXYWH(10, 10, 300, 60), text, ui::ES_READONLY},
                  {ui::IDOK, ui::ControlKind::Button, ui::Rect::FromXYWH(120, 80, 80, 30), "OK", ui::BS_DEFPUSHBUTTON}};
    return t;
  }
};

bool& automatic() {
  static bool a = false;
  return a;
}

}  // namespace

void SetAutomaticAnswers(bool on) { automatic() = on; }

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
  PasswordPrompt d(parent, isAdmin);
  return d.DoModal();
}

void PartsFactory::ShowNotice(ui::Window* parent, const std::string& text) {
  if (NoticeStandIn::open() != nullptr) return;
  auto* n = new NoticeStandIn(parent, text);
  NoticeStandIn::open() = n;
  n->CreateModeless();
  n->MoveWindow(570, 550, 320, 120);
}

bool PartsFactory::NoticeOpen() const { return NoticeStandIn::open() != nullptr; }


}  // namespace mgr
