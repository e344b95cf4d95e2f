#include "testing/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace zpt::test {

TempDir::TempDir(const std::string& tag) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / (tag + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace zpt::test
