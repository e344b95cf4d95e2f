#include "manager/core/guest_login.h"

#include "win/registry.h"

namespace mgr {

std::string GuestLoginId() {
  std::string value;
  win::Registry reg;
  if (reg.GetString(win::RegRoot::LocalMachine, "Software\\ZPT\\ZPTViewerCtrl", "DefaultID", value) ==
          win::RegStatus::Ok &&
      !value.empty())
    return value;
  return "plumb";
}

}  // namespace mgr
