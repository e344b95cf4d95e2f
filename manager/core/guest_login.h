#pragma once
// The devices' restricted (guest) login id, the one CCamInfo::IsRestrictedLogin tells apart: the
// viewer control's default account (registry store HKEY_LOCAL_MACHINE
// "Software\ZPT\ZPTViewerCtrl" "DefaultID", default "plumb"), so the add-server dialog's "Guest"
// writes the id the rest of the manager recognises.
#include <string>

namespace mgr {

std::string GuestLoginId();

}  // namespace mgr
