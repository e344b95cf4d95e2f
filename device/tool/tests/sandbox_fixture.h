#pragma once
// Runs the real mqttool inside sandbox.sh (fresh mount, PID and network namespaces) against a
// scratch device tree with simulated flash, a watchdog log and an outside-command log.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tool_fixture.h"

namespace mqttest {

inline std::string toolPath(const char* build = "mqttool-kirvan") {
  const char* dir = std::getenv("ZPT_PROGRAM_DIR");
  return std::string(dir ? dir : ".") + "/" + build;
}

// Empty when the sandbox can run here, else why not.
inline std::string sandboxUnavailable() {
  if (geteuid() != 0) return "the sandbox needs root (mount, PID and network namespaces)";
  if (std::system("unshare --mount --pid --net --fork --mount-proc true 2>/dev/null") != 0) return "unshare refused";
  return "";
}

struct SandboxResult {
  std::string out;
  int rc = -1;
  std::map<std::string, std::string> standins;  // name -> "alive" or the signal name
  std::map<int, std::string> pidNames;
  std::vector<std::pair<std::string, std::string>> kills;  // (stand-in, signal) in order
  bool etcMounted = true, parentDone = false;
};

class SandboxDevice {
 public:
  static constexpr uint32_t kErase = 0x10000;
  SandboxDevice() {
    char tmpl[] = "/tmp/mqtsandbox.XXXXXX";
    root_ = mkdtemp(tmpl);
    for (const char* d : {"/etc/network", "/tmp", "/usr", "/dev/sim", "/bin"})
      std::filesystem::create_directories(root_ + d);
    const uint32_t sizes[4] = {0x80000, 0x40000, 0x20000, 0x40000};
    std::string conf;
    for (int i = 0; i < 4; ++i)
      conf += "nor /dev/mtd" + std::to_string(i) + " " + host("/dev/sim/mtd" + std::to_string(i)) + " " +
              std::to_string(sizes[i]) + " " + std::to_string(kErase) + "\n";
    writeText(host("/dev/sim/flash.conf"), conf);
    writeText(host("/dev/sim/watchdog.log"), "");
    writeText(host("/dev/sim/watchdog.unit"), "2\n");
    writeText(host("/dev/sim/commands.log"), "");
    // The partitions start erased.
    for (int i = 0; i < 4; ++i) writeFile(host("/dev/sim/mtd" + std::to_string(i)), Bytes(sizes[i], 0xFF));
  }
  ~SandboxDevice() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string host(const std::string& p) const { return root_ + p; }
  const std::string& root() const { return root_; }
  Bytes partition(int i) const { return readFile(host("/dev/sim/mtd" + std::to_string(i))); }
  void appendFlash(const std::string& line) {
    writeText(host("/dev/sim/flash.conf"), readText(host("/dev/sim/flash.conf")) + line + "\n");
  }

  SandboxResult run(const std::string& argv0, const std::vector<std::string>& args, const std::string& options = "",
                    const std::string& program = toolPath()) {
    std::string cmd =
        "MQT_HOST_PIDNS=$(readlink /proc/self/ns/pid) unshare --mount --pid --net --fork --mount-proc bash " +
        std::string(MQT_SANDBOX_SCRIPT) + " " + root_ + " " + options + " -- " + program + " " + argv0;
    for (const auto& a : args) cmd += " '" + a + "'";
    SandboxResult r;
    if (std::system(cmd.c_str()) != 0) return r;
    r.out = readText(host("/result/out"));
    r.rc = std::atoi(readText(host("/result/rc")).c_str());
    std::istringstream s(readText(host("/result/standins")));
    std::string name, state;
    int pid;
    while (s >> name >> pid >> state) {
      r.standins[name] = state;
      r.pidNames[pid] = name;
    }
    std::istringstream k(readText(host("/result/kills")));
    std::string line;
    while (std::getline(k, line)) {
      // "123 kill(45, SIGTERM) = 0"
      auto open = line.find("kill(");
      if (open == std::string::npos) continue;
      int target = std::atoi(line.c_str() + open + 5);
      auto comma = line.find(", ", open), close = line.find(')', open);
      std::string sig = line.substr(comma + 2, close - comma - 2);
      auto it = r.pidNames.find(target);
      r.kills.emplace_back(it == r.pidNames.end() ? std::to_string(target) : it->second, sig);
    }
    r.etcMounted = readText(host("/result/etc")).rfind("mounted", 0) == 0;
    r.parentDone = std::filesystem::exists(host("/result/parent"));
    return r;
  }

 private:
  std::string root_;
};

}  // namespace mqttest
