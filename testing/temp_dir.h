#pragma once
// A fresh temporary folder for one test, removed with everything in it afterwards.
#include <string>

namespace zpt::test {

class TempDir {
 public:
  // <temp folder>/<tag>-XXXXXX; path() is "" when it cannot be made.
  explicit TempDir(const std::string& tag = "zpt-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  bool ok() const { return !path_.empty(); }
  // A file or folder in it: dir.file("a.avi"), or dir / "a.avi".
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::string operator/(const std::string& name) const { return file(name); }

 private:
  std::string path_;
};

}  // namespace zpt::test
