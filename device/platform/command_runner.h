#pragma once
// Outside commands (insmod, mount, umount, ifconfig, reboot) run through this seam; tests
// install a recorder and read back what would have run.
#include <mutex>
#include <string>
#include <vector>

namespace devplat {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Runs one command line through the shell; its exit status, or -1 when it could not start.
  virtual int run(const std::string& command) = 0;
  // After a reboot was asked for: the device waits for the end; a recorder returns.
  virtual void awaitReboot() = 0;
};

CommandRunner& commandRunner();
void setCommandRunner(CommandRunner* runner);  // not owned; nullptr restores the real runner

class RealCommandRunner : public CommandRunner {
 public:
  int run(const std::string& command) override;
  void awaitReboot() override;
};

class CommandRecorder : public CommandRunner {
 public:
  int run(const std::string& command) override;
  void awaitReboot() override;
  std::vector<std::string> commands() const;
  bool rebootAwaited() const;
  void setResult(int status) { result_ = status; }

 private:
  mutable std::mutex mu_;
  std::vector<std::string> commands_;
  bool awaited_ = false;
  int result_ = 0;
};

}  // namespace devplat
