#include "authentication_dialog.h"

#include "management/core/language_table.h"
#include "ui/buttons.h"
#include "ui/message_box.h"
#include "ui/text_controls.h"

namespace mqtui {
namespace {

using mqt::LangText;
using ui::ControlKind;
using ui::Rect;

ui::DialogTemplate authTemplate() {
  return {LangText(30),
          260,
          150,
          {
              {1028, ControlKind::Static, Rect::FromXYWH(10, 14, 90, 20), LangText(31) + " :", 0},
              {1031, ControlKind::Edit, Rect::FromXYWH(105, 10, 140, 24), "", 0},
              {1029, ControlKind::Static, Rect::FromXYWH(10, 46, 90, 20), LangText(32) + " :", 0},
              {1032, ControlKind::Edit, Rect::FromXYWH(105, 42, 140, 24), "", ui::ES_PASSWORD},
              {1033, ControlKind::CheckBox, Rect::FromXYWH(10, 76, 200, 22), LangText(33), 0},
              {ui::IDOK, ControlKind::Button, Rect::FromXYWH(90, 112, 75, 26), LangText(1), ui::BS_DEFPUSHBUTTON},
              {ui::IDCANCEL, ControlKind::Button, Rect::FromXYWH(170, 112, 75, 26), LangText(2), 0},
          }};
}

}  // namespace

AuthenticationDialog::AuthenticationDialog(ui::Window* parent, bool offerGuest, std::string guestId,
                                           std::string guestPassword)
    : ui::Dialog(authTemplate(), parent),
      offerGuest_(offerGuest),
      guestId_(std::move(guestId)),
      guestPassword_(std::move(guestPassword)) {}

bool AuthenticationDialog::OnInitDialog() {
  Item(1033)->ShowWindow(offerGuest_);
  Item(1031)->setFocus();
  return true;
}

void AuthenticationDialog::OnCommand(int id, int code, ui::HWND from) {
  if (id == 1033) {
    const bool guest = IsChecked(1033) != 0;
    SetItemText(1031, guest ? guestId_ : "");
    SetItemText(1032, guest ? guestPassword_ : "");
    EnableItem(1031, !guest);
    EnableItem(1032, !guest);
    return;
  }
  ui::Dialog::OnCommand(id, code, from);
}

void AuthenticationDialog::OnOK() {
  id_ = GetItemText(1031);
  password_ = GetItemText(1032);
  if (id_.empty()) {
    ui::MessageBox(this, LangText(34), LangText(30), ui::MB_OK | ui::MB_ICONWARNING);
    Item(1031)->setFocus();
    return;
  }
  if (password_.empty()) {
    ui::MessageBox(this, LangText(35), LangText(30), ui::MB_OK | ui::MB_ICONWARNING);
    Item(1032)->setFocus();
    return;
  }
  EndDialog(ui::IDOK);
}

}  // namespace mqtui
