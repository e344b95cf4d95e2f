#pragma once
// The program-wide table of user-interface texts by number, read from QMXLanguage.ini when
// multi-language mode is on.
#include <string>
#include <vector>

namespace mgr {

class CLanguageTable {
 public:
  static constexpr int kCount = 151;    // numbers per range
  static constexpr int kMaxText = 259;  // characters per text
  // folder: the program folder; the file is folder + "/QMXLanguage.ini".
  explicit CLanguageTable(const std::string& folder);
  virtual ~CLanguageTable() = default;

  int Load();
  // Numbers 1..151 and 501..545; anything else is empty.
  const char* GetText(int number) const;
  int GetTextLength(int number) const;
  const std::string& path() const { return path_; }

 private:
  const std::string* Find(int number) const;
  std::string path_;
  std::vector<std::string> listA_, listB_;
};

// Reads "EnableMultiLang" "MultiLang" of QMXManager.ini in the folder and makes, keeps or
// frees the table; a missing language file switches the mode off in QMXManager.ini.
int InitLanguageTable(const std::string& folder);
void FreeLanguageTable();
CLanguageTable* LanguageTable();

// The table's text for the number when there is one, it is not empty and its printf
// conversions are those of the default (so a language file cannot make a caller's format
// call read arguments it never passed); otherwise the default.
const char* GetLangText(int number, const char* defaultText);

}  // namespace mgr
