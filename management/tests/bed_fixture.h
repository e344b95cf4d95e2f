// The device bed (tools/mqtbed) for tests: started per test in a folder of its own, stopped
// at the end; programs run in its PC namespace.
#pragma once

#include <string>
#include <vector>

namespace mqtbed {

struct BedDevice {
  std::string ns, mac, ip, root;
  int pid = 0;
};

struct RunResult {
  int status = -1;
  std::string out;
  // The value of key=... in the line that starts with prefix and holds the MAC ("" if none).
  std::vector<std::string> lines(const std::string& prefix) const;
};

class Bed {
 public:
  // Starts mqtbed with these options (besides --dir); ok() false with why() when it cannot
  // run here (not root, no namespaces).
  explicit Bed(const std::vector<std::string>& options);
  ~Bed();
  bool ok() const { return ready_; }
  const std::string& why() const { return why_; }
  const std::string& dir() const { return dir_; }
  const std::string& pcNamespace() const { return pc_; }
  const std::vector<BedDevice>& devices() const { return devices_; }

  // Runs a program of the program folder in the PC namespace (bounded), output captured.
  RunResult run(const std::string& program, const std::vector<std::string>& args, int timeoutS = 240) const;
  // Runs a shell command inside device i's namespaces (its mount view included).
  RunResult inDevice(int i, const std::string& command) const;
  // A file of device i's root as the device sees it.
  std::string deviceFile(int i, const std::string& path) const;

 private:
  std::string dir_, pc_, why_;
  std::vector<BedDevice> devices_;
  int pid_ = -1;
  int out_ = -1;
  bool ready_ = false;
};

std::string programDir();
std::string shellQuote(const std::string& s);

}  // namespace mqtbed
