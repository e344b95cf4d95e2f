#pragma once
// The viewer's program-wide table of user-interface texts 2000..2030, read from the shared
// QMXLanguage.ini when multi-language mode is on. A text the file lacks is written back with its
// default, so a translator finds every key.
#include <array>
#include <string>

namespace viewer {

class CViewerLanguageTable {
 public:
  static constexpr int kFirst = 2000;
  static constexpr int kCount = 31;       // 2000..2030
  static constexpr int kTextBytes = 130;  // 129 characters and the terminator
  static constexpr int kPathBytes = 260;

  // path: the language file. Empty texts until Load.
  explicit CViewerLanguageTable(std::string path);

  void Load();
  // The stored text for the number, or "" outside 2000..2030.
  const char* Text(int number) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::array<std::string, kCount> texts_;
};

// Makes the table when "EnableMultiLang" "MultiLang" of QMXManager.ini in the folder is not 0
// and loads it from the folder's QMXLanguage.ini; otherwise there is none. No table either when
// the folder is empty or the language file's path would not fit 260 characters.
void InitLanguageTable(const std::string& programFolder);
// The same for the program's own folder.
void InitLanguageTable();
void FreeLanguageTable();
const CViewerLanguageTable* LanguageTable();

// The table's text for the number when it has one; otherwise the default, which is then
// written into the language file under that number. Without a table, the default alone.
const char* GetLangText(int number, const char* defaultText);

}  // namespace viewer
