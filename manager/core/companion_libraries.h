#pragma once
// The two companion libraries the manager opens at run time from its program folder, as tables
// of their exports: the password store (libZPTSecure.so) and the discovery module
// (libTOPQM.so). The start-up names a missing one; the dialogs call through the tables, so tests
// can count or replace every call.
#include <cstdint>
#include <string>

#include "win/module_path.h"

namespace mgr {

// libZPTSecure.so: results 1, 0 and 11 (a length outside 4 to 12).
struct SecureFunctions {
  int (*InitQlvSecure)(const char* folder) = nullptr;
  int (*IsEnablePasswd)() = nullptr;
  int (*EnablePasswd)(int on) = nullptr;
  int (*IsAdmin)(const char* password) = nullptr;
  int (*WritePasswd)(const char* password, const char* confirmation) = nullptr;
  int (*IsLanCard)() = nullptr;
  bool Complete() const {
    return InitQlvSecure && IsEnablePasswd && EnablePasswd && IsAdmin && WritePasswd && IsLanCard;
  }
};

// libTOPQM.so: -1 success, 2001/2002/2003/2005 or a socket error less 10000. The window is a
// platform window handle (ui::HWND).
struct DiscoveryFunctions {
  int (*topqSetNotifyWindow)(std::uint32_t window) = nullptr;
  int (*topqReleaseNotifyWindow)() = nullptr;
  int (*topqSearch)(int parameter) = nullptr;
  int (*topqRemoteScan)(const char* host, int port) = nullptr;
  bool Complete() const { return topqSetNotifyWindow && topqReleaseNotifyWindow && topqSearch && topqRemoteScan; }
};

class CompanionLibraries {
 public:
  // Opens both from the program folder ("ZPTSecure.dll" first). Returns the Windows name of the
  // first that is missing or lacks an export, "" when both are complete.
  std::string Load();
  const SecureFunctions& Secure() const { return secure_; }
  const DiscoveryFunctions& Discovery() const { return discovery_; }

 private:
  win::Module secureModule_, discoveryModule_;
  SecureFunctions secure_;
  DiscoveryFunctions discovery_;
};

}  // namespace mgr
