#pragma once
// A temporary program folder with drive X: mapped to a plain folder inside it, and a key file
// of its own for protected secrets.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "testing/temp_dir.h"
#include "win/profile_store.h"

namespace mgr::test {

class TestFolder {
 public:
  TestFolder() {
    root_ = folder_.path();
    drive_ = root_ + "/driveX";
    std::filesystem::create_directories(drive_);
    Write("Drives.ini", "[Folders]\r\nX=" + drive_ + "\r\n");
    setenv("ZPT_PROGRAM_DIR", root_.c_str(), 1);
    setenv("ZPT_SECRET_KEY_FILE", (root_ + "/secret.key").c_str(), 1);
    win::ClearProfileCache();
  }
  const std::string& path() const { return root_; }
  const std::string& drive() const { return drive_; }
  std::string File(const std::string& name) const { return root_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
    win::ClearProfileCache();
  }
  std::string Read(const std::string& name) const { return ReadPath(File(name)); }
  static std::string ReadPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  zpt::test::TempDir folder_{"mgrcore"};
  std::string root_, drive_;
};

}  // namespace mgr::test
