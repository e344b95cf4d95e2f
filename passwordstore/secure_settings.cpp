#include "secure_settings.h"

#include "win/profile.h"

namespace zptsecure {

SecureSettings readSecureSettings(const std::string& folder) {
  SecureSettings s;
  if (folder.empty()) return s;
  const std::string file = folder + "/ZPTSecure.ini";
  char buffer[256];
  win::GetPrivateProfileString("ZPTSecure", "Adapter", "", buffer, sizeof buffer, file.c_str());
  s.adapter = buffer;
  win::GetPrivateProfileString("ZPTSecure", "FixedText", kDefaultFixedText, buffer, sizeof buffer, file.c_str());
  s.fixedText = buffer;
  return s;
}

}  // namespace zptsecure
