#pragma once
// "--name N" and "--flag" options of the graph benchmarks; a missing or unreadable value keeps
// the default.
#include <cstdlib>
#include <cstring>

inline double numberOption(int argc, char** argv, const char* name, double fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) {
      char* end = nullptr;
      const double v = std::strtod(argv[i + 1], &end);
      if (end != argv[i + 1] && *end == '\0' && v >= 0) return v;
    }
  return fallback;
}

inline bool flagOption(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}
