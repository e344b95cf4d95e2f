#pragma once
// One profile (INI) file in memory, with the Windows profile rules:
// - section and key names compare without regard to ASCII case; blanks around them are ignored;
// - the first section of a name and, inside it, the first key of a name win;
// - lines that are not entries (comments, blank lines, stray text) are kept, so a rewrite
//   changes only what was edited; lines are written with CRLF.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "win/profile_text.h"

namespace win {

class ProfileDocument {
 public:
  ProfileDocument() = default;
  // Never fails: whatever cannot be read as a section or an entry is kept as a plain line.
  static ProfileDocument Parse(std::string_view bytes);

  // The value as stored, blanks around it removed; nullopt when the section or key is missing.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  // The value with a matching pair of quotes removed, or def with its trailing blanks removed.
  std::string GetString(std::string_view section, std::string_view key, std::string_view def = {}) const;
  int GetInt(std::string_view section, std::string_view key, int def) const;
  // Exactly size bytes in the profile-struct form; false (out untouched) when missing or corrupt.
  [[nodiscard]] bool GetStruct(std::string_view section, std::string_view key, void* out, std::size_t size) const;
  // A struct value of whatever length it holds; nullopt when missing or corrupt.
  std::optional<std::vector<std::uint8_t>> GetStructBytes(std::string_view section, std::string_view key) const;

  bool HasSection(std::string_view section) const;
  // Names as written in the file, in file order, each name once (first spelling wins).
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

  // Edits return false and change nothing when a name or value cannot be stored on one line
  // (line breaks, NUL, "=" in a key, "]" in a section name, an empty name).
  [[nodiscard]] bool SetString(std::string_view section, std::string_view key, std::string_view value);
  [[nodiscard]] bool SetInt(std::string_view section, std::string_view key, int value);
  [[nodiscard]] bool SetStruct(std::string_view section, std::string_view key, const void* data, std::size_t size);
  // Return true when something was removed: every entry of the key in its section, or every
  // section of the name.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  std::string Serialize() const;

 private:
  using NameIndex = std::unordered_map<std::string, std::size_t, ProfileNameHash, ProfileNameEqual>;
  struct Line {
    std::string text;  // the line as written, without its line end
    std::size_t keyBegin = 0, keyLen = 0, valueBegin = 0, valueLen = 0;
    bool entry = false;
    std::string_view Key() const { return std::string_view(text).substr(keyBegin, keyLen); }
    std::string_view Value() const { return std::string_view(text).substr(valueBegin, valueLen); }
  };
  struct Section {
    std::string name;
    std::string header;  // the header line as written
    std::vector<Line> lines;
    NameIndex keys;  // key -> first entry line
    void Reindex();
  };

  static Line ParseEntry(std::string text);
  static Line MakeEntry(std::string_view key, std::string_view value);
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  void Reindex();

  std::string bom_;
  std::vector<Line> preamble_;  // lines before the first section: never looked up
  std::vector<Section> sections_;
  NameIndex index_;  // section name -> first section
};

// Whether a name or value can be written as part of one profile line.
bool IsValidProfileSectionName(std::string_view name);
bool IsValidProfileKeyName(std::string_view key);
bool IsValidProfileValue(std::string_view value);

}  // namespace win
