// A language file of any bytes: the table loads it and every text keeps its bounds and formats.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "recoptions/dll_language_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = [] {
    char t[] = "/tmp/zptdll_fuzz_XXXXXX";
    std::string f = mkdtemp(t);
    std::ofstream(f + "/QMXManager.ini") << "[EnableMultiLang]\nMultiLang=1\n";
    return f;
  }();
  std::ofstream(folder + "/QMXLanguage.ini", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  recopt::DllLanguageTable t;
  t.Load(folder);
  for (int n = 500; n <= 537; ++n) {
    const std::string text = t.Text(n, "%s. Finish time and %s. Start time overlapped.");
    char out[600];
    std::snprintf(out, sizeof out, text.c_str(), "Mon", "Tue");
    if (text.size() > recopt::DllLanguageTable::kMaxText && text != "%s. Finish time and %s. Start time overlapped.")
      __builtin_trap();
  }
  return 0;
}
