#include "manager/core/printf_conversions.h"

#include <cstring>

namespace mgr {

std::string PrintfConversions(std::string_view f) {
  std::string out;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    ++i;
    if (i < f.size() && f[i] == '%') continue;
    while (i < f.size() && std::strchr("-+ #0'", f[i]) != nullptr) ++i;
    auto number = [&] {
      if (i < f.size() && f[i] == '*') {
        out += "*,";
        ++i;
        return;
      }
      while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i;
    };
    number();
    if (i < f.size() && f[i] == '.') {
      ++i;
      number();
    }
    std::string conv;
    while (i < f.size() && std::strchr("hlLqjzt", f[i]) != nullptr) conv += f[i++];
    if (i >= f.size()) {
      out += "?";
      break;
    }
    conv += f[i];
    out += conv + ",";
  }
  return out;
}

bool SameConversions(std::string_view text, std::string_view reference) {
  return PrintfConversions(text) == PrintfConversions(reference);
}

}  // namespace mgr
