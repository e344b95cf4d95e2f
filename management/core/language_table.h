// The management tool's language table: texts 1 to 62 from "MQTManagementLanguage.ini" in
// the program folder, section "Language", keys "1".."62". Always used; a missing file or key
// leaves the text empty and the caller's default is shown.
#pragma once

#include <string>
#include <vector>

namespace mqt {

constexpr int kLanguageTextCount = 62;

class LanguageTable {
 public:
  // Reads the file (each text at most 259 bytes).
  explicit LanguageTable(const std::string& path);
  // The text of number n when it is not empty, else def.
  std::string Get(int n, const std::string& def) const;

 private:
  std::vector<std::string> texts_;
};

// The program-wide table, made once at the main window's start and dropped at its end.
void CreateLanguageTable(const std::string& path);
void DestroyLanguageTable();
// GetLangText: the program-wide table's text, or def when there is no table or no text.
std::string GetLangText(int n, const std::string& def);

// The English default of text n (1..62), "" for other numbers.
const char* DefaultLangText(int n);
// The table's text of n or its English default.
inline std::string LangText(int n) { return GetLangText(n, DefaultLangText(n)); }

}  // namespace mqt
