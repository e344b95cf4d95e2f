#include "netsource/filter/account_defaults.h"

#include "win/registry.h"

namespace zpt {

namespace {
std::string readOr(const win::Registry& reg, const char* name, const char* fallback) {
  std::string value;
  if (reg.GetString(win::RegRoot::LocalMachine, kSettingsKey, name, value) == win::RegStatus::Ok && !value.empty())
    return value;
  return fallback;
}
}  // namespace

AccountDefaults loadAccountDefaults() {
  win::Registry reg;
  return AccountDefaults{readOr(reg, "DefaultUser", "root"), readOr(reg, "DefaultPassword", "wasp"),
                         readOr(reg, "GuestLogin", "plumb")};
}

}  // namespace zpt
