#include "viewerctrl/viewer_defaults.h"

#include "win/registry.h"

namespace zpt {

namespace {
std::string readOr(const win::Registry& reg, const char* name, const char* fallback) {
  std::string value;
  if (reg.GetString(win::RegRoot::LocalMachine, kViewerSettingsKey, name, value) == win::RegStatus::Ok &&
      !value.empty())
    return value;
  return fallback;
}
}  // namespace

ViewerAccountDefaults loadViewerAccountDefaults() {
  win::Registry reg;
  return ViewerAccountDefaults{readOr(reg, "DefaultID", "plumb"), readOr(reg, "DefaultPassword", "plumb")};
}

}  // namespace zpt
