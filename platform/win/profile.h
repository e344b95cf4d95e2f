#pragma once
// The Windows profile calls over our profile engine. `file` is a path of this system (slashes),
// as built from the program folder. Reads go through the per-file parse cache; each write is one
// locked, atomic read-modify-write of the file (use ProfileEditor to save many keys at once).
#include <cstdint>

#include "win/profile_document.h"
#include "win/profile_store.h"
#include "win/profile_value.h"

namespace win {

// Copies the value (quotes stripped) or, when the key is missing, def (trailing blanks stripped;
// null = "") into out, cut to size - 1 bytes at a UTF-8 character boundary and terminated.
// Returns the bytes copied without the terminator. With section null: the section names; with key
// null: the key names of the section; each name terminated, the list ended by one more NUL; a
// list that does not fit is cut and ends with two NULs, the result then size - 2.
std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* out,
                                      std::uint32_t size, const char* file);

// The section names, as GetPrivateProfileString with a null section gives them.
std::uint32_t GetPrivateProfileSectionNames(char* out, std::uint32_t size, const char* file);

// The value read as an integer (see ParseProfileInt): def when the key is missing or empty,
// 0 when it does not begin with a number, negative values as written.
int GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);

// Exactly size bytes of a struct value; FALSE, and out untouched, when the value is missing, of
// another length or carries a wrong sum.
[[nodiscard]] bool GetPrivateProfileStruct(const char* section, const char* key, void* out, std::uint32_t size,
                                           const char* file);

// Writes key=value (CRLF, the file created when missing). value null deletes the key, key null
// deletes the whole section. FALSE when the file cannot be written or a name or value would not
// fit on one line.
[[nodiscard]] bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// Writes size bytes in the profile-struct form; data null deletes the key.
[[nodiscard]] bool WritePrivateProfileStruct(const char* section, const char* key, const void* data, std::uint32_t size,
                                             const char* file);

}  // namespace win
