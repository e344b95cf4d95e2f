#include "password_file.h"

#include "win/profile.h"
#include "win/profile_io.h"

namespace zptsecure {

std::string passwordFilePath(const std::string& folder) { return folder + "/password.ini"; }

std::string readPasswordValue(const std::string& folder) {
  if (folder.empty()) return "";
  char value[256];
  win::GetPrivateProfileString("PASSWORD", "PASSWORD", "", value, sizeof value, passwordFilePath(folder).c_str());
  return value;
}

bool writePasswordValue(const std::string& folder, const std::string& digest) {
  if (folder.empty()) return false;
  // The whole file is written anew, so it holds only this section.
  const std::string text = "[PASSWORD]\r\nPASSWORD=" + digest + "\r\n";
  return win::WriteFileAtomically(passwordFilePath(folder), text, 0600);
}

}  // namespace zptsecure
