#include "manager/core/language_table.h"

#include <sys/stat.h>

#include <memory>

#include "manager/core/manager_ini.h"
#include "manager/core/printf_conversions.h"
#include "win/profile_store.h"

namespace mgr {
namespace {
std::unique_ptr<CLanguageTable> g_table;
}

CLanguageTable::CLanguageTable(const std::string& folder)
    : path_(folder + "/QMXLanguage.ini"), listA_(kCount), listB_(kCount) {}

int CLanguageTable::Load() {
  auto doc = win::LoadProfile(path_);
  auto read = [&](int number) {
    std::string s = doc->GetString("Language", std::to_string(number), "");
    if (s.size() > kMaxText) s.resize(kMaxText);
    return s;
  };
  for (int i = 1; i <= kCount; ++i) {
    listA_[i - 1] = read(i);
    listB_[i - 1] = read(i + 500);
  }
  return 1;
}

const std::string* CLanguageTable::Find(int number) const {
  if (number >= 1 && number <= kCount) return &listA_[number - 1];
  if (number >= 501 && number <= 545) return &listB_[number - 501];
  return nullptr;
}

const char* CLanguageTable::GetText(int number) const {
  const std::string* s = Find(number);
  return s ? s->c_str() : "";
}

int CLanguageTable::GetTextLength(int number) const {
  const std::string* s = Find(number);
  return s ? static_cast<int>(s->size()) : 0;
}

int InitLanguageTable(const std::string& folder) {
  std::string ini = folder + "/QMXManager.ini";
  int multiLang = win::LoadProfile(ini)->GetInt("EnableMultiLang", "MultiLang", 0);
  if (multiLang == 0) {
    FreeLanguageTable();
    return 0;
  }
  struct stat st {};
  if (stat((folder + "/QMXLanguage.ini").c_str(), &st) != 0) {
    WriteMultiLang(ini, 0);
    return 0;
  }
  if (!g_table) g_table = std::make_unique<CLanguageTable>(folder);
  return g_table->Load();
}

void FreeLanguageTable() { g_table.reset(); }

CLanguageTable* LanguageTable() { return g_table.get(); }

const char* GetLangText(int number, const char* defaultText) {
  if (!g_table) return defaultText;
  const char* text = g_table->GetText(number);
  if (*text == '\0') return defaultText;
  if (!SameConversions(text, defaultText ? defaultText : "")) return defaultText;
  return text;
}

}  // namespace mgr
