// Authentication: asks for a device administrator's ID and password; the restricted login
// ("Guest Login", the guest account of the settings) only where it is offered.
#pragma once

#include <string>

#include "ui/dialog.h"

namespace mqtui {

class AuthenticationDialog : public ui::Dialog {
 public:
  AuthenticationDialog(ui::Window* parent, bool offerGuest, std::string guestId, std::string guestPassword);
  const std::string& id() const { return id_; }
  const std::string& password() const { return password_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(int id, int code, ui::HWND from) override;
  void OnOK() override;

 private:
  bool offerGuest_;
  std::string guestId_, guestPassword_, id_, password_;
};

}  // namespace mqtui
