#pragma once
// A recording tree on disk for the keeper's tests.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace keeper::test {

namespace fs = std::filesystem;

inline std::string TempDir(const char* tag) {
  std::string t = std::string("/tmp/") + tag + "-XXXXXX";
  std::vector<char> buf(t.begin(), t.end());
  buf.push_back('\0');
  return mkdtemp(buf.data());
}

inline void WriteFile(const std::string& path, std::size_t size, const std::string& fill = "") {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream f(path, std::ios::binary);
  if (!fill.empty()) {
    while (size >= fill.size()) {
      f << fill;
      size -= fill.size();
    }
  }
  f << std::string(size, 'k');
}

// "YYYYMMDD_HHMMSS" of a day and a second count.
inline std::string Stamp(int y, int m, int d, int secondOfDay) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", y, m, d, secondOfDay / 3600, secondOfDay / 60 % 60,
                secondOfDay % 60);
  return buf;
}

// Final name of a five-minute recording starting at secondOfDay.
inline std::string FinalName(const std::string& address, int y, int m, int d, int secondOfDay,
                             const char* ext = "avi") {
  return address + "-1852-1-" + Stamp(y, m, d, secondOfDay) + "-" + Stamp(y, m, d, secondOfDay + 300) + "." + ext;
}

inline std::string DayPath(const std::string& save, int y, int m, int d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "/%04d/%02d/%02d", y, m, d);
  return save + buf;
}

}  // namespace keeper::test
