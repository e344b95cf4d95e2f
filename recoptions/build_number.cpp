#include "build_number.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace recopt {
namespace {

std::vector<std::string> Tokens(const char* text, char separator) {
  std::vector<std::string> out;
  std::string current;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == separator) {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current += *p;
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

// A number, or a month name "Jan".."Dec" (exact) giving 1..12.
std::uint32_t Value(const std::vector<std::string>& tokens, std::size_t i) {
  if (i >= tokens.size()) return 0;
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (std::uint32_t m = 0; m < 12; ++m)
    if (tokens[i] == months[m]) return m + 1;
  return static_cast<std::uint32_t>(std::strtoul(tokens[i].c_str(), nullptr, 10));
}

}  // namespace

std::uint64_t BuildNumber(const char* time, const char* date, int base) {
  const std::vector<std::string> d = Tokens(date, ' '), t = Tokens(time, ':');
  std::uint32_t v = Value(d, 0);
  v = (v << 6) | Value(d, 1);
  v = v | ((Value(d, 2) + 8386605u) << 9);  // (year - 2003) << 9 in 32 bits
  v = (v << 5) | Value(t, 0);
  v = (v << 6) | Value(t, 1);
  const auto b = static_cast<std::uint32_t>(base);
  const std::uint32_t low = v - b - 200000u;
  return (static_cast<std::uint64_t>(b) << 32) | low;
}

}  // namespace recopt
