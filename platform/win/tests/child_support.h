// Shared helpers of the tests: temporary folders and the helper process.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/temp_dir.h"
#include "win/process.h"

namespace wintest {

inline std::string helperPath() { return std::string(ZPT_TEST_BIN_DIR) + "/win_child_helper"; }

using zpt::test::TempDir;

// A name no other test (or test run) uses.
inline std::string uniqueName(const std::string& tag) {
  static int counter = 0;
  return "zpt-test-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// Waits up to 10 s for a report file and returns its text ("" on time-out).
inline std::string waitReport(const std::string& path) {
  for (int i = 0; i < 1000; ++i) {
    std::ifstream in(path);
    if (in) {
      std::stringstream s;
      s << in.rdbuf();
      return s.str();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Starts the helper; the process is killed when the object goes.
class Helper {
 public:
  explicit Helper(const std::vector<std::string>& args) { error_ = process_.start(helperPath(), args); }
  ~Helper() {
    if (process_.running()) {
      (void)process_.terminate();  // fails only when it has just ended; the wait reaps it
      process_.wait(5000);
    }
  }
  win::ErrorCode startError() const { return error_; }
  win::Process& process() { return process_; }
  void kill9() {
    (void)process_.terminate();  // fails only when it has ended already; the wait reaps it
    process_.wait(5000);
  }

 private:
  win::Process process_;
  win::ErrorCode error_ = 0;
};

}  // namespace wintest
