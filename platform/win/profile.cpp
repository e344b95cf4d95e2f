#include "win/profile.h"

#include <cstring>
#include <string>
#include <vector>

#include "win/profile_text.h"

namespace win {

namespace {

std::uint32_t CopyValue(std::string_view value, char* out, std::uint32_t size) {
  const std::size_t n = Utf8SafePrefix(value, size - 1);
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
  return static_cast<std::uint32_t>(n);
}

std::uint32_t CopyNameList(const std::vector<std::string>& names, char* out, std::uint32_t size) {
  std::string list;
  for (const std::string& n : names) list.append(n).push_back('\0');
  if (list.size() + 1 <= size) {
    std::memcpy(out, list.data(), list.size());
    out[list.size()] = '\0';
    if (list.empty() && size >= 2) out[1] = '\0';
    return static_cast<std::uint32_t>(list.size());
  }
  if (size < 2) {
    out[0] = '\0';
    return 0;
  }
  // Cut: the list ends with two NULs.
  std::memcpy(out, list.data(), size - 2);
  out[size - 2] = '\0';
  out[size - 1] = '\0';
  return size - 2;
}

}  // namespace

std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* out,
                                      std::uint32_t size, const char* file) {
  if (!out || size == 0) return 0;
  const std::string_view fallback = TrimProfileTrailingBlanks(def ? def : "");
  if (!file) return CopyValue(fallback, out, size);
  const auto doc = LoadProfile(file);
  if (!section) return CopyNameList(doc->SectionNames(), out, size);
  if (!key) return CopyNameList(doc->KeyNames(section), out, size);
  const auto value = doc->Find(section, key);
  return CopyValue(value ? StripProfileQuotes(*value) : fallback, out, size);
}

std::uint32_t GetPrivateProfileSectionNames(char* out, std::uint32_t size, const char* file) {
  if (!out || size == 0) return 0;
  if (!file) return CopyNameList({}, out, size);
  return CopyNameList(LoadProfile(file)->SectionNames(), out, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  if (!section || !key || !file) return def;
  return LoadProfile(file)->GetInt(section, key, def);
}

bool GetPrivateProfileStruct(const char* section, const char* key, void* out, std::uint32_t size, const char* file) {
  if (!section || !key || !file || (!out && size > 0)) return false;
  return LoadProfile(file)->GetStruct(section, key, out, size);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
  if (!section || !file) return false;
  ProfileEditor editor(file);
  if (!editor.ok()) return false;
  ProfileDocument& doc = editor.doc();
  if (!key) return !doc.DeleteSection(section) || editor.Commit();
  if (!value) return !doc.DeleteKey(section, key) || editor.Commit();
  return doc.SetString(section, key, value) && editor.Commit();
}

bool WritePrivateProfileStruct(const char* section, const char* key, const void* data, std::uint32_t size,
                               const char* file) {
  if (!section || !key || !file) return false;
  if (!data) return WritePrivateProfileString(section, key, nullptr, file);
  ProfileEditor editor(file);
  return editor.ok() && editor.doc().SetStruct(section, key, data, size) && editor.Commit();
}

}  // namespace win
