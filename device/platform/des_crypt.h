#pragma once
// The board C library's crypt() for shell passwords: the traditional DES form (two salt
// characters, eleven of hash; only the first eight password characters count). The cross
// toolchain of this machine ships no libcrypt, so the device side carries its own, re-entrant.
#include <string>

namespace devplat {

// True when c may appear in a salt or hash ("./0-9A-Za-z").
bool isCryptChar(char c);

// crypt(key, salt) into out (13 characters). False when salt does not start with two salt
// characters: the failure that crypt() reports with a null or "*" result.
bool desCrypt(const char* key, const char* salt, std::string* out);

}  // namespace devplat
