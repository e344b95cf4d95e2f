#include "viewer/core/language_table.h"

#include <memory>

#include "win/module_path.h"
#include "win/profile.h"

namespace viewer {
namespace {
std::unique_ptr<CViewerLanguageTable> g_table;
constexpr const char* kSection = "Language";
}  // namespace

CViewerLanguageTable::CViewerLanguageTable(std::string path) : path_(std::move(path)) {}

void CViewerLanguageTable::Load() {
  char buf[kTextBytes];
  for (int i = 0; i < kCount; ++i) {
    std::string key = std::to_string(kFirst + i);
    win::GetPrivateProfileString(kSection, key.c_str(), "", buf, sizeof buf, path_.c_str());
    texts_[static_cast<std::size_t>(i)] = buf;
  }
}

const char* CViewerLanguageTable::Text(int number) const {
  if (number < kFirst || number >= kFirst + kCount) return "";
  return texts_[static_cast<std::size_t>(number - kFirst)].c_str();
}

void InitLanguageTable(const std::string& programFolder) {
  g_table.reset();
  if (programFolder.empty()) return;
  std::string ini = programFolder + "/QMXManager.ini";
  if (win::GetPrivateProfileInt("EnableMultiLang", "MultiLang", 0, ini.c_str()) == 0) return;
  // A path cut to fit would name another file; rather no table at all.
  std::string path = programFolder + "/QMXLanguage.ini";
  if (path.size() >= CViewerLanguageTable::kPathBytes) return;
  g_table = std::make_unique<CViewerLanguageTable>(std::move(path));
  g_table->Load();
}

void InitLanguageTable() { InitLanguageTable(win::programFolder()); }

void FreeLanguageTable() { g_table.reset(); }

const CViewerLanguageTable* LanguageTable() { return g_table.get(); }

const char* GetLangText(int number, const char* defaultText) {
  // A missing default must not reach the profile write, where it would delete the key.
  if (!defaultText) defaultText = "";
  if (!g_table) return defaultText;
  const char* text = g_table->Text(number);
  if (*text) return text;
  if (g_table->path().size() > 3) {
    // Teaches the file the default for a translator; a file that cannot take it still shows it.
    (void)win::WritePrivateProfileString(kSection, std::to_string(number).c_str(), defaultText,
                                         g_table->path().c_str());
  }
  return defaultText;
}

}  // namespace viewer
