#pragma once
// Settings of the password store, from "ZPTSecure.ini" beside the password file, section
// "ZPTSecure": "Adapter" names the interface whose address binds the password (empty: the
// last physical one); "FixedText" is the text mixed into the digest. Changing either makes
// every stored password invalid.
#include <string>

namespace zptsecure {

inline constexpr const char* kDefaultFixedText = " Tuxedo walks at Qemlar-Vix, Dornbeck Fjallsy. ku Z8";

struct SecureSettings {
  std::string adapter;
  std::string fixedText = kDefaultFixedText;
};

// Defaults for what the file does not set; folder empty gives the defaults.
SecureSettings readSecureSettings(const std::string& folder);

}  // namespace zptsecure
