#pragma once
// The library's own language table: 36 texts, numbers 501..536, of at most 129 characters, read
// from the host program's QMXLanguage.ini when its QMXManager.ini switches multi-language on.
// A number outside the range or an empty text leaves the built-in text.
#include <array>
#include <string>

namespace recopt {

class DllLanguageTable {
 public:
  static constexpr int kFirst = 501, kLast = 536, kMaxText = 129;

  // folder: the host program's folder. Reads "EnableMultiLang" "MultiLang" of QMXManager.ini
  // (default 0) and, when on, section "Language" keys "501".."536" of QMXLanguage.ini.
  void Load(const std::string& folder);
  bool Enabled() const { return enabled_; }
  // The table's text, else the default. A format text (531) keeps the default unless its printf
  // conversions are the default's.
  std::string Text(int number, const std::string& def) const;
  void Set(int number, const std::string& text);  // tests

 private:
  bool enabled_ = false;
  std::array<std::string, kLast - kFirst + 1> texts_{};
};

}  // namespace recopt
