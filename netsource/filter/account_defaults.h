#pragma once
// The account a new filter starts with, and the restricted (guest) login, read from the
// registry store so a site can change them; the defaults are the devices' factory values.
#include <string>

namespace zpt {

struct AccountDefaults {
  std::string user;
  std::string password;
  std::string guestLogin;
};

// HKEY_LOCAL_MACHINE "Software\ZPT\ZPTNetSource": "DefaultUser" ("root"), "DefaultPassword"
// ("wasp"), "GuestLogin" ("plumb").
AccountDefaults loadAccountDefaults();

inline constexpr const char* kSettingsKey = "Software\\ZPT\\ZPTNetSource";

}  // namespace zpt
