#pragma once
// The restricted account a new control logs in with, read from the registry store so a site can
// change it; the default is the devices' built-in restricted login.
#include <string>

namespace zpt {

struct ViewerAccountDefaults {
  std::string id;
  std::string password;
};

// HKEY_LOCAL_MACHINE "Software\ZPT\ZPTViewerCtrl": "DefaultID" ("plumb"), "DefaultPassword"
// ("plumb").
ViewerAccountDefaults loadViewerAccountDefaults();

inline constexpr const char* kViewerSettingsKey = "Software\\ZPT\\ZPTViewerCtrl";

}  // namespace zpt
