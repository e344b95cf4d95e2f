#include "dll_language_table.h"

#include "manager/core/printf_conversions.h"
#include "win/profile.h"

namespace recopt {

void DllLanguageTable::Load(const std::string& folder) {
  texts_ = {};
  enabled_ = win::GetPrivateProfileInt("EnableMultiLang", "MultiLang", 0, (folder + "/QMXManager.ini").c_str()) != 0;
  if (!enabled_) return;
  const std::string file = folder + "/QMXLanguage.ini";
  for (int n = kFirst; n <= kLast; ++n) {
    char buf[kMaxText + 1] = {};
    win::GetPrivateProfileString("Language", std::to_string(n).c_str(), "", buf, sizeof buf, file.c_str());
    texts_[n - kFirst] = buf;
  }
}

void DllLanguageTable::Set(int number, const std::string& text) {
  if (number < kFirst || number > kLast) return;
  texts_[number - kFirst] = text.substr(0, kMaxText);
  enabled_ = true;
}

std::string DllLanguageTable::Text(int number, const std::string& def) const {
  if (!enabled_ || number < kFirst || number > kLast) return def;
  const std::string& t = texts_[number - kFirst];
  if (t.empty()) return def;
  // A format text must convert the same arguments as the call that formats it passes.
  if (def.find('%') != std::string::npos && !mgr::SameConversions(t, def)) return def;
  return t;
}

}  // namespace recopt
