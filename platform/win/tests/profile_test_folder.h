#pragma once
// A fresh temporary folder per test (the shared one) and whole text files.
#include <fstream>
#include <iterator>
#include <string>

#include "testing/temp_dir.h"

namespace win::test {

using TempFolder = zpt::test::TempDir;

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace win::test
