#pragma once
// A scratch device tree for one test: a unique directory that MQT_ROOT points at while the test
// runs, with the usual top folders, and helpers to write and read files inside it.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class ScratchRoot {
 public:
  ScratchRoot() {
    char tmpl[] = "/tmp/mqtroot.XXXXXX";
    dir_ = mkdtemp(tmpl);
    for (const char* d :
         {"/etc", "/var", "/dev", "/proc", "/tmp", "/etc/network", "/etc/ppp", "/var/network", "/etc/lighttpd"})
      std::filesystem::create_directories(dir_ + d);
    setenv("MQT_ROOT", dir_.c_str(), 1);
  }
  ~ScratchRoot() {
    unsetenv("MQT_ROOT");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;

  const std::string& dir() const { return dir_; }
  std::string host(const std::string& devicePath) const { return dir_ + devicePath; }
  void write(const std::string& devicePath, const std::string& text, mode_t mode = 0644) const {
    std::filesystem::create_directories(std::filesystem::path(host(devicePath)).parent_path());
    std::ofstream(host(devicePath), std::ios::binary | std::ios::trunc) << text;
    chmod(host(devicePath).c_str(), mode);
  }
  std::string read(const std::string& devicePath) const {
    std::ifstream in(host(devicePath), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& devicePath) const { return std::filesystem::exists(host(devicePath)); }
  mode_t mode(const std::string& devicePath) const {
    struct stat st {};
    stat(host(devicePath).c_str(), &st);
    return st.st_mode & 07777;
  }

 private:
  std::string dir_;
};
