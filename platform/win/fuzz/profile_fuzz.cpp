// Profile parser: any bytes parse, every lookup stays in bounds, and a rewrite is stable
// (writing what was read and reading it again gives the same text).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "win/profile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  win::ProfileDocument doc = win::ProfileDocument::Parse(bytes);
  for (const std::string& section : doc.SectionNames()) {
    for (const std::string& key : doc.KeyNames(section)) {
      (void)doc.GetString(section, key);
      (void)doc.GetInt(section, key, -1);
      (void)doc.GetStructBytes(section, key);
      std::uint8_t four[4];
      (void)doc.GetStruct(section, key, four, sizeof four);
    }
  }
  const std::string once = doc.Serialize();
  if (win::ProfileDocument::Parse(once).Serialize() != once) std::abort();
  // Edits named from the input itself.
  const std::string_view name = bytes.substr(0, bytes.size() % 16);
  (void)doc.SetString(name, name, bytes.substr(bytes.size() / 2));  // a refused name is part of the input
  doc.DeleteKey("public", name);
  doc.DeleteSection(name);
  const std::string edited = doc.Serialize();
  if (win::ProfileDocument::Parse(edited).Serialize() != edited) std::abort();
  return 0;
}
