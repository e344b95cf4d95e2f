#pragma once
// "password.ini": one section "PASSWORD" with the key "PASSWORD", the digest or empty.
#include <string>

namespace zptsecure {

std::string passwordFilePath(const std::string& folder);

// The stored value (at most 255 characters), empty when missing.
std::string readPasswordValue(const std::string& folder);

// Replaces the file as a whole: a crash or a full disk leaves the old file. False then.
bool writePasswordValue(const std::string& folder, const std::string& digest);

}  // namespace zptsecure
