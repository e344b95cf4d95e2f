// The IP address control (the common control "SysIPAddress32"): four fields of 0..255.
// IPM_GETADDRESS / IPM_SETADDRESS / IPM_CLEARADDRESS / IPM_ISBLANK in C++ form; a change
// notifies the parent with WM_COMMAND EN_CHANGE.
#pragma once

#include <array>
#include <cstdint>

#include "ui/control.h"

class QLineEdit;

namespace ui {

class IpAddressControl : public Control {
 public:
  IpAddressControl(Window* parent, int id);
  // The four fields in dotted order; blank fields read 0. Returns how many fields are not blank.
  int GetAddress(std::array<std::uint8_t, 4>& out) const;
  void SetAddress(const std::array<std::uint8_t, 4>& a);
  void ClearAddress();
  bool IsBlank() const;

 private:
  QLineEdit* edit() const;
};

}  // namespace ui
